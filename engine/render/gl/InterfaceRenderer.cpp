/*
 * Draws a list of interface quads in one instanced call, each a rounded rectangle or a glyph cut
 * from the atlas texture. Initialise builds the program, the vertex array and an atlas texture
 * without contents, and must succeed before Draw. Draw uploads the atlas when it has changed, then
 * the quads, and sets the GL state it needs. The attribute layout ties the quad structure to the
 * vertex shader, so the two must change together.
 */
#include "engine/render/gl/InterfaceRenderer.h"

#include <cstddef>

namespace engine::gl {

namespace {

// Expands the unit square to one quad, in pixels from the bottom left. aFrame moves and turns it:
// its y axis is the x axis turned a quarter counterclockwise, so with frame (100, 50, 1, 0) the
// local point (10, 20) lands at (110, 70). Plain shapes grow on each side for the soft edge,
// glyphs do not, and clamping keeps texture coordinates within the quad's range.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;  // 0 .. 1
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aUv;
layout(location = 4) in vec4 aBorderColour;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aParams;  // radius, border, fill, mode
layout(location = 7) in vec4 aFrame;   // origin, x axis direction
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vColour;
flat out vec4 vBorderColour;
flat out vec4 vClip;
flat out vec4 vParams;
void main() {
    // Half a pixel of margin so the distance field's soft edge is not cut off.
    vec2 grow = vec2(aParams.w >= 8.0 ? 0.0 : 1.0);
    vec2 local = aRect.xy - grow + aCorner * (aRect.zw + 2.0 * grow);
    vLocal = local - aRect.xy;
    vec2 axisX = aFrame.zw;
    vec2 axisY = vec2(-axisX.y, axisX.x);
    vec2 position = aFrame.xy + axisX * local.x + axisY * local.y;
    vec2 t = clamp(vLocal / max(aRect.zw, vec2(1e-3)), 0.0, 1.0);
    vUv = vec2(mix(aUv.x, aUv.z, t.x), mix(aUv.y, aUv.w, t.y));
    vRect = aRect;
    vColour = aColour;
    vBorderColour = aBorderColour;
    vClip = aClip;
    vParams = aParams;
    gl_Position = vec4(position / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode packs two choices: 8 or more means a glyph, and the rest is the fill direction, so 9 is
// a glyph filled from the left. Other shapes use a signed distance, negative inside: coverage is
// 0.5 on the edge and 1 from half a pixel inward. With a border of 2, distance -1 takes the border
// colour and -3 the inner colour. A clockwise fill of 0.25 ends at the right-hand side.
const char* const kFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vColour;
flat in vec4 vBorderColour;
flat in vec4 vClip;
flat in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 fragColour;
const float PI = 3.14159265;
void main() {
    vec2 pixel = gl_FragCoord.xy;
    if (pixel.x < vClip.x || pixel.y < vClip.y || pixel.x > vClip.z || pixel.y > vClip.w) {
        discard;
    }
    float mode = vParams.w;
    bool glyph = mode >= 8.0;
    float fill = mode - (glyph ? 8.0 : 0.0);
    vec2 size = vRect.zw;
    vec2 t = vLocal / max(size, vec2(1e-3));
    // The fill share: from the left, from the bottom, or clockwise from the top.
    float amount = vParams.z;
    if (fill > 0.5 && fill < 1.5 && t.x > amount) discard;
    if (fill > 1.5 && fill < 2.5 && t.y > amount) discard;
    if (fill > 2.5) {
        vec2 d = t - 0.5;
        float turn = atan(d.x, d.y) / (2.0 * PI);
        if (turn < 0.0) turn += 1.0;
        if (turn > amount) discard;
    }
    vec4 colour = vColour;
    if (glyph) {
        colour.a *= texture(uAtlas, vUv).r;
    } else {
        vec2 half_ = size * 0.5;
        float radius = min(vParams.x, min(half_.x, half_.y));
        vec2 q = abs(vLocal - half_) - (half_ - vec2(radius));
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float inside = clamp(0.5 - distance, 0.0, 1.0);
        float border = vParams.y;
        if (border > 0.0) {
            float edge = clamp(0.5 - (distance + border), 0.0, 1.0);  // 1 inside the border
            colour = mix(vBorderColour, colour, edge);
        }
        colour.a *= inside;
    }
    if (colour.a <= 0.0) discard;
    fragColour = colour;
}
)";

// Feeds four floats per quad instead of per vertex. GL records the buffer bound at the time of the
// call, so the instance buffer must be bound before.
void Attribute(GLuint index, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(InterfaceQuad),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, 1);
}

}  // namespace

InterfaceRenderer::~InterfaceRenderer() {
    glDeleteVertexArrays(1, &_array);
    glDeleteBuffers(1, &_corners);
    glDeleteBuffers(1, &_instances);
    glDeleteTextures(1, &_atlas);
}

bool InterfaceRenderer::Initialise(std::string& error) {
    // Built first, so a failure returns before any buffer or texture is made.
    if (!_program.Build(kVertex, kFragment, error)) {
        return false;
    }
    static_assert(offsetof(InterfaceQuad, mode) == offsetof(InterfaceQuad, radius) + 12,
                  "the four parameters are read as one vec4");
    // Two triangles over the unit square; these are the 6 vertices the draw call repeats for each
    // quad.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &_array);
    glGenBuffers(1, &_corners);
    glGenBuffers(1, &_instances);
    glBindVertexArray(_array);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    Attribute(1, offsetof(InterfaceQuad, rect));
    Attribute(2, offsetof(InterfaceQuad, colour));
    Attribute(3, offsetof(InterfaceQuad, uv));
    Attribute(4, offsetof(InterfaceQuad, borderColour));
    Attribute(5, offsetof(InterfaceQuad, clip));
    Attribute(6, offsetof(InterfaceQuad, radius));
    Attribute(7, offsetof(InterfaceQuad, frame));
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSide, GlyphAtlas::kSide, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void InterfaceRenderer::Draw(const InterfaceDrawList& list, const GlyphAtlas& atlas,
                             glm::ivec2 size) {
    if (list.quads.empty()) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // Frames and snapshots each bring an atlas of their own: a change of atlas uploads too.
    if (_atlasOwner != &atlas || _atlasVersion != atlas.version()) {
        // Atlas rows are one byte per pixel without padding, while GL's default expects rows
        // aligned to 4 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSide, GlyphAtlas::kSide, GL_RED,
                        GL_UNSIGNED_BYTE, atlas.pixels().data());
        _atlasOwner = &atlas;
        _atlasVersion = atlas.version();
    }
    const std::size_t bytes = list.quads.size() * sizeof(InterfaceQuad);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    if (bytes > _capacity) {
        // Reserves half as much again as needed, 1500 bytes for 1000, so slightly longer lists do
        // not reallocate. The old contents are lost, and the whole list is written next.
        _capacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.quads.data());

    glViewport(0, 0, size.x, size.y);
    // Quads are painted in list order, so later ones cover earlier ones without a depth test.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends over the world. Coverage adds up, so an opaque frame stays opaque and a
    // snapshot's clear background takes the text's coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program.id());
    glUniform2f(_program.Uniform("uScreen"), static_cast<float>(size.x),
                static_cast<float>(size.y));
    glUniform1i(_program.Uniform("uAtlas"), 0);
    glBindVertexArray(_array);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.quads.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes come back on, since a depth clear also obeys the mask; the depth test stays off
    // for whoever draws next.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
