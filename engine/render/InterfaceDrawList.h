#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// How much of a quad shows: all of it, a share from the left, from the bottom, or a share
// of a turn clockwise from the top (radial; timers and progress rings).
enum class InterfaceFill : std::uint8_t { Full, Horizontal, Vertical, Radial };

// One element of the interface pass: a rounded rectangle drawn with a distance field
// (crisp at any size), with an optional border, a fill share, and optionally a glyph or
// icon from the atlas, tinted by its colour. Quads are drawn in list order, each over the
// ones before.
//
// Geometry: `rect` is in the element's own space measured in screen pixels; `frame` puts
// that space on the screen (pixels, origin lower-left, y up): its origin and the direction
// of its x axis (y is a quarter turn anticlockwise from it), so turned elements draw turned.
// The default frame is the screen itself.
struct InterfaceQuad {
    glm::vec4 rect{0.0f};                     // x, y, width, height
    glm::vec4 frame{0.0f, 0.0f, 1.0f, 0.0f};  // origin x, y; x axis direction x, y
    glm::vec4 colour{1.0f};                   // RGBA; for a glyph, its tint
    glm::vec4 uv{0.0f};            // atlas u0, v0, u1, v1 of a glyph; ignored without one
    glm::vec4 borderColour{0.0f};  // RGBA of the border
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // x0, y0, x1, y1: nothing outside shows
    float radius = 0.0f;                       // corner radius, pixels
    float border = 0.0f;                       // border width, pixels (0: none)
    float fillAmount = 1.0f;                   // 0 .. 1
    float mode = 0.0f;                         // Mode packed for the shader: see Pack
};

// The frame's interface: its quads in draw order. Storage is kept from frame to frame.
struct InterfaceDrawList {
    std::vector<InterfaceQuad> quads;

    void Clear() { quads.clear(); }

    // A plain or rounded rectangle, optionally with a border and a fill share.
    InterfaceQuad& AddRect(glm::vec4 rect, glm::vec4 colour, float radius = 0.0f);
    // A glyph (or icon) of the atlas at `rect`, tinted.
    InterfaceQuad& AddGlyph(glm::vec4 rect, glm::vec4 uv, glm::vec4 colour);

    // What the shader reads from `mode`: the fill kind, and whether the atlas masks it.
    static float Pack(InterfaceFill fill, bool glyph) {
        return static_cast<float>(static_cast<int>(fill) + (glyph ? 8 : 0));
    }
};

}  // namespace engine
