#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/InterfaceDrawList.h"

namespace engine {

// Width in pixels of one line of text at a pixel height, with kerning.
float MeasureText(GlyphAtlas& atlas, GlyphAtlas::FontId font, float emPixels,
                  std::string_view text);

// Adds one line of text as glyph quads, its pen starting at `baseline` (screen pixels, the
// left end of the baseline). Returns the pen's end.
glm::vec2 AddText(InterfaceDrawList& list, GlyphAtlas& atlas, GlyphAtlas::FontId font,
                  float emPixels, std::string_view text, glm::vec2 baseline, glm::vec4 colour,
                  glm::vec4 clip = glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f));

}  // namespace engine
