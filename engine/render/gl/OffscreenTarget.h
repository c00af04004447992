#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// A framebuffer of its own (RGBA 8-bit colour, 24-bit depth) to draw a frame into and read
// it back: screenshots and tests. Needs a current context for its whole life.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Create(glm::ivec2 size, std::string& error);
    // Binds it for drawing and sets the viewport to all of it.
    void Bind() const;
    glm::ivec2 size() const { return _size; }
    // The pixels, RGBA, rows from the top of the picture down.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    glm::ivec2 _size{0};
    GLuint _framebuffer = 0;
    GLuint _colour = 0;
    GLuint _depth = 0;
};

// Writes RGBA pixels (rows top down) as a PNG file. Returns false when it cannot.
bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba);

}  // namespace engine::gl
