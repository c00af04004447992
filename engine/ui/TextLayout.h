#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where text (or a layout group's children) sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCentre,
    UpperRight,
    MiddleLeft,
    MiddleCentre,
    MiddleRight,
    LowerLeft,
    LowerCentre,
    LowerRight,
};
// 0 (left), 0.5 or 1 (right); 0 (top), 0.5 or 1 (bottom).
float HorizontalShare(TextAnchor anchor);
float VerticalShareFromTop(TextAnchor anchor);

enum class TextWrapping { Wrap, Overflow };
enum class VerticalOverflow { Overflow, Truncate };

// Everything that decides how a string is laid out.
struct TextSettings {
    FontStyle font = FontStyle::Regular;
    float fontSize = 44.0f;  // em size, interface units
    glm::vec4 colour{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextWrapping wrapping = TextWrapping::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 1.0f;  // times the font's line height
    bool bestFit = false;
    float bestFitMinSize = 10.0f;
    float bestFitMaxSize = 72.0f;

    bool operator==(const TextSettings&) const = default;
};

// One drawn character. Positions are in the text node's own space (units, y up).
struct GlyphQuad {
    char32_t codepoint = 0;
    int glyphIndex = 0;  // in the face, for rasterisers
    FontStyle font = FontStyle::Regular;
    float fontSize = 0.0f;
    glm::vec4 colour{1.0f};  // the run's colour (text colour or a rich-text colour)
    glm::vec2 origin{0.0f};  // pen position on the baseline
    glm::vec2 min{0.0f};     // the glyph's box
    glm::vec2 max{0.0f};
};

struct TextLine {
    float baseline = 0.0f;  // y of the baseline
    float left = 0.0f;      // x where the line starts
    float width = 0.0f;     // without trailing spaces
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    std::vector<TextLine> lines;
    float fontSize = 0.0f;  // the size used (best fit may choose a smaller one)
    float width = 0.0f;     // widest line
    float height = 0.0f;    // lines x line height
};

// Lays text out in a rectangle of a node's own space. Rich text (when enabled) knows <b>,
// </b>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green, blue, white, black,
// yellow, orange, grey) and </color>; any other tag is shown as written. Lines break at
// '\n' and, when wrapping, before the word that would overflow the width (a word longer
// than the whole width breaks between characters). Best fit picks the largest whole size
// between its limits at which the text fits the rectangle, else the smallest.
TextLayoutResult LayOutText(std::string_view text, const TextSettings& settings, const Rect& area);

// The size of the text at settings.fontSize: widest line without wrapping, and the height
// of its lines when wrapped at `width` (no wrapping when width < 0).
float MeasureTextWidth(std::string_view text, const TextSettings& settings);
float MeasureTextHeight(std::string_view text, const TextSettings& settings, float width);

}  // namespace engine
