/*
 * Rasterises glyphs on demand into one square page and remembers where each landed. A lookup goes
 * first to the glyph map; a miss measures the glyph, reserves a rectangle, draws the coverage into
 * the page and stores the metrics. The map, the pixels and the packer describe the same page, so
 * they are only ever emptied together. The text decoder at the end stands apart from the atlas and
 * yields the codepoints that lookups take.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {

// Empty pixels around each glyph, so sampling never bleeds into a neighbour.
constexpr int kPadding = 2;
// With at least as many nodes as the page is wide, stb_rect_pack does not have to round widths up.
constexpr int kNodes = GlyphAtlas::kSide * 2;

// Packs font, size and codepoint into separate bit ranges: font 1 at 16 pixels with codepoint 0x41
// gives 0x0001001000000041. The size must stay below 65536 to keep clear of the font bits; Glyph
// clamps it to 512.
std::uint64_t Key(int font, int emPixels, std::uint32_t codepoint) {
    return (static_cast<std::uint64_t>(font) << 48) | (static_cast<std::uint64_t>(emPixels) << 32) |
           codepoint;
}

}  // namespace

// stb's info points into data rather than copying it, so the bytes must stay put and unchanged for
// as long as the font is in use.
struct GlyphAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    float Scale(float emPixels) const { return stbtt_ScaleForMappingEmToPixels(&info, emPixels); }
};

// The context links into nodes, so the vector must not be resized after stbrp_init_target.
struct GlyphAtlas::Packer {
    stbrp_context context{};
    std::vector<stbrp_node> nodes = std::vector<stbrp_node>(kNodes);
};

GlyphAtlas::GlyphAtlas() : _packer(std::make_unique<Packer>()) {
    Reset();
}

GlyphAtlas::~GlyphAtlas() = default;

// Empties the page and invalidates every pointer Glyph has returned. Fonts stay loaded. The clear
// counter is left to the caller, so the constructor's call does not count as a clear.
void GlyphAtlas::Reset() {
    _pixels.assign(static_cast<std::size_t>(kSide) * kSide, 0);
    _glyphs.clear();
    stbrp_init_target(&_packer->context, kSide, kSide, _packer->nodes.data(), kNodes);
    ++_version;
}

bool GlyphAtlas::Pack(int width, int height, int& x, int& y) {
    stbrp_rect rect{};
    // The padding is reserved to the right of the glyph and in the rows after it: a 10 by 12
    // bitmap takes 12 by 14.
    rect.w = width + kPadding;
    rect.h = height + kPadding;
    if (!stbrp_pack_rects(&_packer->context, &rect, 1) || !rect.was_packed) {
        return false;
    }
    x = rect.x;
    y = rect.y;
    return true;
}

GlyphAtlas::FontId GlyphAtlas::AddFont(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return -1;
    }
    auto font = std::make_unique<Font>();
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (font->data.empty() || offset < 0 ||
        !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        return -1;
    }
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
    // Ids are indexes into this list and fonts are never removed, so an id stays valid for the
    // atlas's life. A failed load adds nothing.
    _fonts.push_back(std::move(font));
    return static_cast<FontId>(_fonts.size() - 1);
}

bool GlyphAtlas::HasGlyph(FontId font, std::uint32_t codepoint) const {
    if (font < 0 || font >= static_cast<FontId>(_fonts.size())) {
        return false;
    }
    return stbtt_FindGlyphIndex(&_fonts[static_cast<std::size_t>(font)]->info,
                                static_cast<int>(codepoint)) != 0;
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not a clear of the page, which any later miss may cause. Callers holding results across
// lookups compare clears() before and after.
const AtlasGlyph* GlyphAtlas::Glyph(FontId font, float emPixels, std::uint32_t codepoint) {
    if (font < 0 || font >= static_cast<FontId>(_fonts.size()) || !(emPixels > 0.0f)) {
        return nullptr;
    }
    // Sizes that round alike share one bitmap: 12.4 gives 12 and 12.6 gives 13, while 0.3 is
    // raised to 1.
    const int height = std::clamp(static_cast<int>(std::lround(emPixels)), 1, 512);
    const std::uint64_t key = Key(font, height, codepoint);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) {
        return &found->second;
    }
    const Font& face = *_fonts[static_cast<std::size_t>(font)];
    const float scale = face.Scale(static_cast<float>(height));
    const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int rows = y1 - y0;

    AtlasGlyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    // Glyphs without ink, such as a space, take no room on the page and leave the version alone,
    // but are still cached for their advance.
    if (width > 0 && rows > 0) {
        int x = 0;
        int y = 0;
        if (!Pack(width, rows, x, y)) {
            // This glyph is not in the map yet, so clearing loses only the earlier ones, and the
            // second attempt has the whole page to itself.
            Reset();
            ++_clears;
            if (!Pack(width, rows, x, y)) {
                return nullptr;  // larger than the whole page
            }
        }
        // The page's rows run top down like the bitmap; the GPU reads row 0 as v = 0.
        stbtt_MakeGlyphBitmap(&face.info, &_pixels[static_cast<std::size_t>(y) * kSide + x], width,
                              rows, kSide, scale, scale, index);
        const float side = static_cast<float>(kSide);
        glyph.size = {static_cast<float>(width), static_cast<float>(rows)};
        // stb's box is y down from the baseline; ours is y up.
        glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        // v0 belongs to the glyph's bottom edge, which is the later row, so v0 is greater than v1.
        // An 8 by 16 glyph at (0, 0) gets v0 = 16/1024 and v1 = 0.
        glyph.uv = {static_cast<float>(x) / side, static_cast<float>(y + rows) / side,
                    static_cast<float>(x + width) / side, static_cast<float>(y) / side};
        ++_version;
    }
    return &_glyphs.emplace(key, glyph).first->second;
}

float GlyphAtlas::Ascent(FontId font, float emPixels) const {
    if (font < 0 || font >= static_cast<FontId>(_fonts.size())) {
        return 0.0f;
    }
    const Font& face = *_fonts[static_cast<std::size_t>(font)];
    return static_cast<float>(face.ascent) * face.Scale(emPixels);
}

float GlyphAtlas::LineHeight(FontId font, float emPixels) const {
    if (font < 0 || font >= static_cast<FontId>(_fonts.size())) {
        return 0.0f;
    }
    const Font& face = *_fonts[static_cast<std::size_t>(font)];
    // stb gives descent as negative below the baseline, so subtracting it adds to the height: 1500
    // - (-500) + 0 is 2000 font units before scaling.
    return static_cast<float>(face.ascent - face.descent + face.lineGap) * face.Scale(emPixels);
}

float GlyphAtlas::Kerning(FontId font, float emPixels, std::uint32_t left,
                          std::uint32_t right) const {
    if (font < 0 || font >= static_cast<FontId>(_fonts.size())) {
        return 0.0f;
    }
    const Font& face = *_fonts[static_cast<std::size_t>(font)];
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           face.Scale(emPixels);
}

// Needs index < text.size(), as the lead byte is read unchecked. The bytes E2 82 AC go 0x2, 0x82,
// 0x20AC, and index moves on by 3.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(index);
    int extra = 0;
    std::uint32_t codepoint = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        ++index;
        return 0xFFFD;
    }
    if (index + static_cast<std::size_t>(extra) >= text.size()) {
        ++index;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so a valid character starting at the offending byte
            // is still decoded by the next call.
            ++index;
            return 0xFFFD;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    index += static_cast<std::size_t>(extra) + 1;
    return codepoint;
}

}  // namespace engine
