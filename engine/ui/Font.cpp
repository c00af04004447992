/*
 * Finds, loads and measures the interface's font faces. Get walks SearchFolders until a face's
 * file opens, reads it whole and keeps the resulting Font in a static slot for later calls.
 * GlyphOf and Kerning then ask stb_truetype for each new character or pair and answer repeats from
 * caches inside the face. These caches change behind const methods and nothing here locks, so
 * queries have to come from one thread at a time. The macro must precede the include of
 * stb_truetype.h, which otherwise gives declarations without bodies.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

// An unset variable arrives as null and gives no folders. Empty parts are dropped, so "a::b:"
// gives a and b.
std::vector<std::filesystem::path> Split(const char* list) {
    std::vector<std::filesystem::path> parts;
    if (!list) {
        return parts;
    }
    std::stringstream stream(list);
    std::string part;
    while (std::getline(stream, part, ':')) {
        if (!part.empty()) {
            parts.emplace_back(part);
        }
    }
    return parts;
}

}  // namespace

std::vector<std::filesystem::path> Font::SearchFolders() {
    std::vector<std::filesystem::path> folders = Split(std::getenv("MW_FONT_DIR"));
    std::vector<std::filesystem::path> data = Split(std::getenv("XDG_DATA_DIRS"));
    // Also taken when the variable is set but empty or holds nothing but colons.
    if (data.empty()) {
        data = {"/usr/local/share", "/usr/share"};
    }
    for (const auto& folder : data) {
        folders.push_back(folder / "fonts" / "truetype" / "dejavu");
    }
    return folders;
}

const char* Font::FileName(FontStyle style) {
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

const Font& Font::Get(FontStyle style) {
    static std::array<std::unique_ptr<Font>, 2> loaded;
    // A reference into the table, filled only once a face has loaded: after a throw it stays empty
    // and the next call searches again.
    auto& slot = loaded[style == FontStyle::Bold ? 1 : 0];
    if (slot) {
        return *slot;
    }
    std::string searched;
    for (const auto& folder : SearchFolders()) {
        const std::filesystem::path file = folder / FileName(style);
        std::ifstream stream(file, std::ios::binary);
        // Only a file that will not open moves the search on; one that opens but does not parse
        // throws from the constructor and ends it.
        if (!stream) {
            searched += (searched.empty() ? "" : ", ") + folder.string();
            continue;
        }
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(stream)),
                                         std::istreambuf_iterator<char>());
        slot.reset(new Font(style, file, std::move(bytes)));
        return *slot;
    }
    throw std::runtime_error(std::string("The font ") + FileName(style) +
                             " (package fonts-dejavu-core) is in none of: " + searched);
}

Font::Font(FontStyle style, std::filesystem::path file, std::vector<unsigned char> data)
    : _style(style),
      _file(std::move(file)),
      _data(std::move(data)),
      _info(std::make_unique<stbtt_fontinfo>()) {
    // stb_truetype keeps a pointer to these bytes rather than a copy, so _data must not be changed
    // or reallocated while _info is in use.
    const int offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(_info.get(), _data.data(), offset)) {
        throw std::runtime_error("The font file " + _file.string() + " cannot be read");
    }
    // One over the face's units per em: with 2048 units, size 16 scales by 16 / 2048 = 1/128.
    _emScale = stbtt_ScaleForMappingEmToPixels(_info.get(), 1.0f);
    stbtt_GetFontVMetrics(_info.get(), &_ascent, &_descent, &_lineGap);
}

// Defined here because the header only declares stbtt_fontinfo, and deleting it through the
// unique_ptr needs the full type.
Font::~Font() = default;

// The reference outlives later insertions, since an unordered_map does not move its elements when
// it grows.
const Font::Glyph& Font::GlyphOf(char32_t codepoint) const {
    auto found = _glyphs.find(codepoint);
    if (found != _glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    glyph.index = stbtt_FindGlyphIndex(_info.get(), static_cast<int>(codepoint));
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(_info.get(), glyph.index, &glyph.advance, &leftBearing);
    if (!stbtt_GetGlyphBox(_info.get(), glyph.index, &glyph.x0, &glyph.y0, &glyph.x1, &glyph.y1)) {
        glyph.x0 = glyph.y0 = glyph.x1 = glyph.y1 = 0;  // blank, like a space
    }
    return _glyphs.emplace(codepoint, glyph).first->second;
}

int Font::Kerning(const Glyph& left, const Glyph& right) const {
    // The left index fills the high 32 bits and the right one the low, so the pairs (3, 5) and (5,
    // 3) get separate entries.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left.index)) << 32) |
        static_cast<std::uint32_t>(right.index);
    auto found = _kerning.find(key);
    if (found != _kerning.end()) {
        return found->second;
    }
    const int kerning = stbtt_GetGlyphKernAdvance(_info.get(), left.index, right.index);
    _kerning.emplace(key, kerning);
    return kerning;
}

}  // namespace engine
