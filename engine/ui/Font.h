#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

// The two faces the interface writes with: DejaVu Sans and DejaVu Sans Bold.
enum class FontStyle { Regular, Bold };

// A loaded font face and its metrics through stb_truetype. Sizes are em sizes in
// interface units (the font size a Text asks for); every metric scales linearly with it.
// The same faces serve layout (headless or not) and the renderer's rasterising, so what is
// measured is what is drawn.
//
// The faces come from the fonts-dejavu-core package and are looked up when first used in
// the folders of SearchFolders(). The stb_truetype implementation is compiled once, in
// Font.cpp: elsewhere include <stb_truetype.h> without its implementation macro.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face, loaded on first use. Throws std::runtime_error naming the folders searched
    // when the file is in none of them.
    static const Font& Get(FontStyle style);

    // Where fonts are looked for, in order: the folders in MW_FONT_DIR (separated by ':'),
    // then fonts/truetype/dejavu under each of the XDG data folders ($XDG_DATA_DIRS, by
    // default /usr/local/share and /usr/share).
    static std::vector<std::filesystem::path> SearchFolders();
    // The file name of a face ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf").
    static const char* FileName(FontStyle style);

    FontStyle style() const { return _style; }
    const std::filesystem::path& file() const { return _file; }
    // The font file's bytes, for a rasteriser.
    const std::vector<unsigned char>& data() const { return _data; }
    const stbtt_fontinfo& info() const { return *_info; }

    // Font units to interface units at an em size.
    float Scale(float size) const { return size * _emScale; }
    float Ascent(float size) const { return _ascent * Scale(size); }
    // Below the baseline: negative.
    float Descent(float size) const { return _descent * Scale(size); }
    // From one baseline to the next.
    float LineHeight(float size) const { return (_ascent - _descent + _lineGap) * Scale(size); }

    struct Glyph {
        int index = 0;    // 0 when the face lacks the character (it draws the missing box)
        int advance = 0;  // font units
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box, font units, y up from the baseline
    };
    const Glyph& GlyphOf(char32_t codepoint) const;
    // Kerning between two glyphs, font units.
    int Kerning(const Glyph& left, const Glyph& right) const;

private:
    Font(FontStyle style, std::filesystem::path file, std::vector<unsigned char> data);

    FontStyle _style;
    std::filesystem::path _file;
    std::vector<unsigned char> _data;
    std::unique_ptr<stbtt_fontinfo> _info;
    float _emScale = 0.0f;  // interface units per font unit at size 1
    int _ascent = 0;
    int _descent = 0;
    int _lineGap = 0;
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
    mutable std::unordered_map<std::uint64_t, int> _kerning;
};

}  // namespace engine
