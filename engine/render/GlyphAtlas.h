#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A glyph rasterised into the atlas: where its bitmap sits relative to the pen on the
// baseline (pixels, y up), its size, its atlas coordinates and how far the pen moves on.
struct AtlasGlyph {
    glm::vec2 offset{0.0f};  // lower-left corner of the bitmap from the pen, y up
    glm::vec2 size{0.0f};    // bitmap width and height, pixels
    glm::vec4 uv{0.0f};      // u0, v0 (bottom), u1, v1 (top)
    float advance = 0.0f;
};

// One texture of glyphs from TrueType fonts (the text faces and the icon font), rasterised
// with stb_truetype when first asked for, at whole pixel sizes, and packed with
// stb_rect_pack. The pixels are one 8-bit coverage channel; `version` grows whenever they
// change, so the GPU copy knows to refresh. When the page is full it is cleared and
// refilled by the glyphs asked for next (a frame or two of uploads, no failure).
class GlyphAtlas {
public:
    using FontId = int;
    static constexpr int kSide = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Loads a font file; -1 when it cannot be read or is not a font.
    FontId AddFont(const std::filesystem::path& file);
    bool HasGlyph(FontId font, std::uint32_t codepoint) const;

    // Sizes are em sizes in pixels, as the interface's text layout measures them (rounded
    // to whole pixels for rasterising).
    // The glyph at an em size; nullptr for an unknown font. A codepoint the font lacks
    // gives its missing-glyph box.
    const AtlasGlyph* Glyph(FontId font, float emPixels, std::uint32_t codepoint);
    // Ascent above the baseline and line height at an em size.
    float Ascent(FontId font, float emPixels) const;
    float LineHeight(FontId font, float emPixels) const;
    // Kerning between two codepoints, pixels.
    float Kerning(FontId font, float emPixels, std::uint32_t left, std::uint32_t right) const;

    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    unsigned version() const { return _version; }
    // How many times the page has been cleared to make room; glyphs looked up before a
    // clear point at pixels that are gone.
    unsigned clears() const { return _clears; }

private:
    struct Font;
    void Reset();
    bool Pack(int width, int height, int& x, int& y);

    std::vector<std::unique_ptr<Font>> _fonts;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
    std::vector<std::uint8_t> _pixels;
    struct Packer;
    std::unique_ptr<Packer> _packer;
    unsigned _version = 1;
    unsigned _clears = 0;
};

// Decodes one UTF-8 code point from `text` at `index`, moving `index` past it; malformed
// bytes read as U+FFFD one byte at a time.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& index);

}  // namespace engine
