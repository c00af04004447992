/*
 * Reads one pixel by screen coordinates; rows are stored from the top, so y = 0 reads the last
 * row, and `rgba` must hold width x height x 4 bytes.
 */
#include "engine/render/Picture.h"

namespace engine {

glm::u8vec4 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) {
        return glm::u8vec4(0);
    }
    const std::size_t row = static_cast<std::size_t>(size.y - 1 - y);
    const std::size_t index =
        (row * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return {rgba[index], rgba[index + 1], rgba[index + 2], rgba[index + 3]};
}

}  // namespace engine
