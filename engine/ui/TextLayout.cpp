/*
 * Turns a string into positioned glyph quads, or only into its measured width or height. Parse
 * decodes the UTF-8 and resolves tags into characters that each carry weight and colour;
 * BreakLines splits these into spans; LayOutText picks a size, aligns the spans and places the
 * glyphs. Measuring uses the same parsing and line breaking, so its results agree with the layout
 * at the same size. Widths are summed from font units, with kerning only between neighbours of the
 * same weight.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

struct StyledChar {
    char32_t codepoint;
    bool bold;
    glm::vec4 colour;
};

constexpr char32_t kReplacement = 0xFFFD;

// One UTF-8 character at `i`, moving `i` past it; malformed bytes read as U+FFFD.
char32_t Decode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // A stray continuation byte or an invalid lead uses up one byte, so the caller's loop
        // still advances.
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence, so it is decoded on its own: E2 82 41
            // gives U+FFFD and then 'A'.
            i += k;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3 * 64 + 41 = 233, which is U+00E9.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Accepts a listed name in lower case, #RRGGBB or #RRGGBBAA, each optionally in double quotes.
// `colour` is written only on success.
bool ParseColour(std::string_view value, glm::vec4& colour) {
    struct Named {
        const char* name;
        glm::vec4 colour;
    };
    static const Named kNamed[] = {
        {"red", {1, 0, 0, 1}},         {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    for (const Named& named : kNamed) {
        if (value == named.name) {
            colour = named.colour;
            return true;
        }
    }
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) {
        return false;
    }
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < (value.size() - 1) / 2; ++c) {
        const int high = HexDigit(value[1 + 2 * c]);
        const int low = HexDigit(value[2 + 2 * c]);
        if (high < 0 || low < 0) {
            return false;
        }
        // In #FF8000 the green pair 80 gives 8 * 16 + 0 = 128, and so about 0.502.
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<StyledChar> Parse(std::string_view text, const TextSettings& settings) {
    std::vector<StyledChar> chars;
    // Each character takes at least one byte, so this is enough for the whole string.
    chars.reserve(text.size());
    const bool baseBold = settings.font == FontStyle::Bold;
    int boldDepth = 0;
    // The base colour at the bottom is never popped, so back() is valid even after surplus closing
    // tags.
    std::vector<glm::vec4> colours{settings.colour};
    std::size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                glm::vec4 colour;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    // A closing tag without an opening one is ignored, and nested bold ends only
                    // with the outermost tag.
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (tag.substr(0, 6) == "color=" && ParseColour(tag.substr(6), colour)) {
                    colours.push_back(colour);
                } else if (tag == "/color") {
                    if (colours.size() > 1) {
                        colours.pop_back();
                    }
                } else {
                    // An unrecognised tag or colour is kept as text: `i` has not moved, so the '<'
                    // is decoded below like any other character.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const char32_t codepoint = Decode(text, i);
        // Dropping carriage returns makes "\r\n" count as one line break.
        if (codepoint == '\r') {
            continue;
        }
        chars.push_back({codepoint, baseBold || boldDepth > 0, colours.back()});
    }
    return chars;
}

const Font& FontOf(const StyledChar& c) {
    return Font::Get(c.bold ? FontStyle::Bold : FontStyle::Regular);
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0;
}

// A line as a range of indices into the parsed characters.
struct Span {
    std::size_t begin;
    std::size_t end;  // trailing spaces trimmed
    float width;
};

// Width in font units scaled to `size` of chars [begin, end).
float Width(const std::vector<StyledChar>& chars, std::size_t begin, std::size_t end, float size) {
    float width = 0.0f;
    const Font::Glyph* previous = nullptr;
    bool previousBold = false;
    for (std::size_t k = begin; k < end; ++k) {
        const Font& font = FontOf(chars[k]);
        const Font::Glyph& glyph = font.GlyphOf(chars[k].codepoint);
        int units = glyph.advance;
        if (previous && previousBold == chars[k].bold) {
            units += font.Kerning(*previous, glyph);
        }
        width += static_cast<float>(units) * font.Scale(size);
        previous = &glyph;
        previousBold = chars[k].bold;
    }
    return width;
}

Span MakeSpan(const std::vector<StyledChar>& chars, std::size_t begin, std::size_t end,
              float size) {
    std::size_t trimmed = end;
    // Trailing spaces are left out of the width, so they do not shift centred or right-aligned
    // lines.
    while (trimmed > begin && IsSpace(chars[trimmed - 1].codepoint)) {
        --trimmed;
    }
    return {begin, trimmed, Width(chars, begin, trimmed, size)};
}

// Breaks greedily, filling each line before starting the next. A negative maxWidth turns wrapping
// off, leaving only the breaks at '\n'.
std::vector<Span> BreakLines(const std::vector<StyledChar>& chars, float size, float maxWidth) {
    std::vector<Span> lines;
    if (chars.empty()) {
        return lines;  // no text takes no lines
    }
    const bool wrap = maxWidth >= 0.0f;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    float width = 0.0f;
    const Font::Glyph* previous = nullptr;
    bool previousBold = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        if (c.codepoint == '\n') {
            // The '\n' belongs to no line. Text ending in one gets an empty last line, so "a\n"
            // takes two lines.
            lines.push_back(MakeSpan(chars, lineStart, i, size));
            lineStart = i + 1;
            lastSpace = std::string::npos;
            width = 0.0f;
            previous = nullptr;
            continue;
        }
        const Font& font = FontOf(c);
        const Font::Glyph& glyph = font.GlyphOf(c.codepoint);
        int units = glyph.advance;
        if (previous && previousBold == c.bold) {
            units += font.Kerning(*previous, glyph);
        }
        const float advance = static_cast<float>(units) * font.Scale(size);
        // Spaces may hang over the edge, as they are trimmed later. Requiring i > lineStart puts
        // at least one character on each line, so a width too small for any glyph still makes
        // progress.
        if (wrap && !IsSpace(c.codepoint) && i > lineStart && width + advance > maxWidth + 1e-3f) {
            std::size_t next = i;
            // Breaks at the last space if the line has one, otherwise inside the word. With 10
            // units per character and a width of 45, "ab cd" overflows at 'd' (40 + 10): the line
            // "ab" is stored and the next starts at 'c'.
            if (lastSpace != std::string::npos) {
                lines.push_back(MakeSpan(chars, lineStart, lastSpace, size));
                next = lastSpace + 1;
                while (next < i && IsSpace(chars[next].codepoint)) {
                    ++next;
                }
            } else {
                lines.push_back(MakeSpan(chars, lineStart, i, size));
            }
            lineStart = next;
            lastSpace = std::string::npos;
            // Characters between the break and `i` have moved to the new line, so their width is
            // measured again; in the example that is 10 for 'c'.
            width = Width(chars, lineStart, i, size);
            const Font::Glyph* last =
                i > lineStart ? &FontOf(chars[i - 1]).GlyphOf(chars[i - 1].codepoint) : nullptr;
            // The advance is worked out afresh, because the character this one was kerned against
            // may now be on the line before.
            units = glyph.advance;
            if (last && chars[i - 1].bold == c.bold) {
                units += font.Kerning(*last, glyph);
            }
        }
        if (IsSpace(c.codepoint)) {
            lastSpace = i;
        }
        width += static_cast<float>(units) * font.Scale(size);
        previous = &glyph;
        previousBold = c.bold;
    }
    lines.push_back(MakeSpan(chars, lineStart, chars.size(), size));
    return lines;
}

float LineHeight(const TextSettings& settings, float size) {
    // The regular face sets the height for bold text too, so lines stay evenly spaced when weights
    // mix.
    return Font::Get(FontStyle::Regular).LineHeight(size) * settings.lineSpacing;
}

bool Fits(const std::vector<StyledChar>& chars, const TextSettings& settings, const Rect& area,
          float size) {
    const bool wrap = settings.wrapping == TextWrapping::Wrap;
    const auto lines = BreakLines(chars, size, wrap ? area.width : -1.0f);
    if (static_cast<float>(lines.size()) * LineHeight(settings, size) > area.height + 1e-3f) {
        return false;
    }
    // Width needs its own test: unwrapped lines can be too long, and so can a wrapped line holding
    // a single wide character.
    for (const Span& line : lines) {
        if (line.width > area.width + 1e-3f) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Share of the free width that goes to the left of a line; the right-hand anchors fall to the
// default.
float HorizontalShare(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperCentre:
        case TextAnchor::MiddleCentre:
        case TextAnchor::LowerCentre:
            return 0.5f;
        default:
            return 1.0f;
    }
}

float VerticalShareFromTop(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCentre:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCentre:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 1.0f;
    }
}

TextLayoutResult LayOutText(std::string_view text, const TextSettings& settings, const Rect& area) {
    TextLayoutResult result;
    const std::vector<StyledChar> chars = Parse(text, settings);
    float size = std::max(settings.fontSize, 0.0f);
    if (settings.bestFit) {
        int low = static_cast<int>(std::ceil(std::max(settings.bestFitMinSize, 1.0f)));
        int high = static_cast<int>(std::floor(settings.bestFitMaxSize));
        int best = low;
        // Binary search for the largest whole size that fits, relying on smaller sizes fitting
        // whenever a larger one does. For 10 to 72 with 30 the largest fit, it tries 41, 25, 33,
        // 29, 31 and 30. If nothing fits, `best` stays at the minimum.
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (Fits(chars, settings, area, static_cast<float>(middle))) {
                best = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        size = static_cast<float>(best);
    }
    result.fontSize = size;
    const bool wrap = settings.wrapping == TextWrapping::Wrap;
    std::vector<Span> lines = BreakLines(chars, size, wrap ? area.width : -1.0f);
    const float lineHeight = LineHeight(settings, size);
    if (settings.verticalOverflow == VerticalOverflow::Truncate) {
        // Only whole lines are kept: a height of 50 with lines of 20 keeps two. The lower bound on
        // the divisor guards against a line height of zero.
        const auto fitting = static_cast<std::size_t>(
            std::floor((area.height + 1e-3f) / std::max(lineHeight, 1e-6f)));
        if (lines.size() > fitting) {
            lines.resize(fitting);
        }
    }
    result.height = static_cast<float>(lines.size()) * lineHeight;
    const float ascent = Font::Get(FontStyle::Regular).Ascent(size);
    // y grows upwards, so the text hangs down from the top edge. An area from 0 to 100 with 40 of
    // text in the middle gives 100 - 60 * 0.5 = 70. Text taller than the area makes the free space
    // negative and then sticks out according to the same share.
    const float top = area.y + area.height -
                      (area.height - result.height) * VerticalShareFromTop(settings.alignment);
    const float horizontal = HorizontalShare(settings.alignment);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Span& span = lines[n];
        TextLine line;
        line.baseline = top - ascent - static_cast<float>(n) * lineHeight;
        line.width = span.width;
        line.left = area.x + (area.width - span.width) * horizontal;
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        result.width = std::max(result.width, span.width);
        float pen = line.left;
        const Font::Glyph* previous = nullptr;
        bool previousBold = false;
        for (std::size_t k = span.begin; k < span.end; ++k) {
            const StyledChar& c = chars[k];
            const Font& font = FontOf(c);
            const Font::Glyph& glyph = font.GlyphOf(c.codepoint);
            const float scale = font.Scale(size);
            if (previous && previousBold == c.bold) {
                pen += static_cast<float>(font.Kerning(*previous, glyph)) * scale;
            }
            // Spaces and glyphs without an extent get no quad, but the pen still moves past them
            // below.
            if (glyph.x1 > glyph.x0 && !IsSpace(c.codepoint)) {
                GlyphQuad quad;
                quad.codepoint = c.codepoint;
                quad.glyphIndex = glyph.index;
                quad.font = c.bold ? FontStyle::Bold : FontStyle::Regular;
                quad.fontSize = size;
                quad.colour = c.colour;
                quad.origin = {pen, line.baseline};
                // Glyph bounds are in font units relative to the pen's place on the baseline,
                // hence the scaling before the origin is added.
                quad.min = quad.origin + glm::vec2(glyph.x0, glyph.y0) * scale;
                quad.max = quad.origin + glm::vec2(glyph.x1, glyph.y1) * scale;
                result.glyphs.push_back(quad);
            }
            pen += static_cast<float>(glyph.advance) * scale;
            previous = &glyph;
            previousBold = c.bold;
        }
        // Counts quads rather than characters, so firstGlyph and glyphCount delimit this line's
        // part of result.glyphs.
        line.glyphCount = static_cast<int>(result.glyphs.size()) - line.firstGlyph;
        result.lines.push_back(line);
    }
    return result;
}

float MeasureTextWidth(std::string_view text, const TextSettings& settings) {
    const std::vector<StyledChar> chars = Parse(text, settings);
    float width = 0.0f;
    // Wrapping is off whatever the settings say, so this is the widest line between explicit
    // breaks. It measures at fontSize, even with best fit on.
    for (const Span& line : BreakLines(chars, settings.fontSize, -1.0f)) {
        width = std::max(width, line.width);
    }
    return width;
}

float MeasureTextHeight(std::string_view text, const TextSettings& settings, float width) {
    const std::vector<StyledChar> chars = Parse(text, settings);
    const auto lines =
        BreakLines(chars, settings.fontSize,
                   settings.wrapping == TextWrapping::Wrap ? std::max(width, 0.0f) : -1.0f);
    return static_cast<float>(lines.size()) * LineHeight(settings, settings.fontSize);
}

}  // namespace engine
