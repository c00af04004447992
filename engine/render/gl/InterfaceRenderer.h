#pragma once

#include <string>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/InterfaceDrawList.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// The interface pass: every quad of the list in one instanced draw, in list order, blended
// over the world. Shapes come from a signed distance to a rounded rectangle (borders and
// corners stay crisp at any size), glyphs and icons from the atlas texture, which is
// copied to the GPU again whenever its version moves. Needs a current context.
class InterfaceRenderer {
public:
    InterfaceRenderer() = default;
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    bool Initialise(std::string& error);
    // `size`: the framebuffer's pixels.
    void Draw(const InterfaceDrawList& list, const GlyphAtlas& atlas, glm::ivec2 size);

private:
    GlProgram _program;
    GLuint _array = 0;
    GLuint _corners = 0;
    GLuint _instances = 0;
    GLuint _atlas = 0;
    unsigned _atlasVersion = 0;
    const GlyphAtlas* _atlasOwner = nullptr;
    std::size_t _capacity = 0;
};

}  // namespace engine::gl
