/*
 * Gives a frame its own framebuffer and brings the result back as pixels that can be written to a
 * PNG file. Create must succeed before Bind and ReadPixels are used; ReadPixels returns rows in
 * the top-down order that WritePng expects. The PNG encoder's code is compiled in here with
 * internal linkage, so it cannot clash with another copy in the program.
 */
#include "engine/render/gl/OffscreenTarget.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <cstring>

namespace engine::gl {

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_colour);
    glDeleteRenderbuffers(1, &_depth);
}

bool OffscreenTarget::Create(glm::ivec2 size, std::string& error) {
    // A zero or negative side becomes 1, and size() reports this adjusted value.
    _size = glm::max(size, glm::ivec2(1));
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_colour);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _size.x, _size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status is read while the target is still bound; framebuffer 0 is then bound again
    // whether or not creation succeeded.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

std::vector<std::uint8_t> OffscreenTarget::ReadPixels() const {
    const auto rowBytes = static_cast<std::size_t>(_size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(_size.y));
    // The target stays bound afterwards, so a caller that wants to draw elsewhere must bind that
    // framebuffer itself.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With three rows, picture row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int row = 0; row < _size.y; ++row) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(_size.y - 1 - row) * rowBytes,
                    rowBytes);
    }
    return topDown;
}

bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba) {
    // A shorter buffer would make the encoder read past its end. A longer one is accepted and its
    // surplus ignored.
    if (rgba.size() < static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        return false;
    }
    return stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) != 0;
}

}  // namespace engine::gl
