/*
 * Steps through one line of UTF-8 text by code point, moving a pen by kerning and advances, either
 * to measure the line or to add its glyph quads.
 */
#include "engine/render/InterfaceText.h"

#include <cmath>

namespace engine {

float MeasureText(GlyphAtlas& atlas, GlyphAtlas::FontId font, float emPixels,
                  std::string_view text) {
    float width = 0.0f;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t codepoint = NextCodepoint(text, i);
        // Kerning belongs to a pair, so the first code point adds none; 0 means there is no
        // predecessor yet.
        if (previous != 0) {
            width += atlas.Kerning(font, emPixels, previous, codepoint);
        }
        if (const AtlasGlyph* glyph = atlas.Glyph(font, emPixels, codepoint)) {
            width += glyph->advance;
        }
        previous = codepoint;
    }
    return width;
}

glm::vec2 AddText(InterfaceDrawList& list, GlyphAtlas& atlas, GlyphAtlas::FontId font,
                  float emPixels, std::string_view text, glm::vec2 baseline, glm::vec4 colour,
                  glm::vec4 clip) {
    glm::vec2 pen = baseline;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t codepoint = NextCodepoint(text, i);
        if (previous != 0) {
            pen.x += atlas.Kerning(font, emPixels, previous, codepoint);
        }
        previous = codepoint;
        const AtlasGlyph* glyph = atlas.Glyph(font, emPixels, codepoint);
        // A code point without a glyph moves nothing but already counts as `previous`, the same as
        // in MeasureText.
        if (!glyph) {
            continue;
        }
        if (glyph->size.x > 0.0f) {
            // Whole pixels keep small text sharp.
            const glm::vec2 corner{std::round(pen.x + glyph->offset.x),
                                   std::round(pen.y + glyph->offset.y)};
            InterfaceQuad& quad = list.AddGlyph(glm::vec4(corner, glyph->size), glyph->uv, colour);
            quad.clip = clip;
        }
        // The pen itself stays unrounded, so the rounding of each corner does not add up along the
        // line and the distance travelled agrees with MeasureText.
        pen.x += glyph->advance;
    }
    return pen;
}

}  // namespace engine
