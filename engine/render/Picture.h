#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A picture: RGBA, 8 bits a channel, rows from the top down. Frames read back from the
// renderer and template snapshots are both pictures.
struct Picture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    // The pixel at screen coordinates (origin lower-left, y up), RGBA; transparent black
    // outside the picture.
    glm::u8vec4 At(int x, int y) const;
};

}  // namespace engine
