// Draws the installed game's icon at build time: the icon font's factory on the HUD's olive,
// in a square with rounded corners (a phone masks the rest). A host program, run by the
// browser build for each size the manifest names.
//   make-icon FONT.ttf SIZE OUT.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

constexpr int kFactoryGlyph = 0xf275;  // "industry" in the icon font
constexpr unsigned char kOlive[3] = {0x55, 0x60, 0x3F};
constexpr unsigned char kGlyph[3] = {0xFF, 0xD2, 0x3F};  // the workers' hard hat

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-icon FONT.ttf SIZE OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), 0)) {
        std::fprintf(stderr, "make-icon: cannot read the font %s\n", argv[1]);
        return 1;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "make-icon: bad size %s\n", argv[2]);
        return 2;
    }
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    // The background: a rounded square, its edge smoothed over one pixel.
    const float radius = size * 0.18f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const float dx = std::max({radius - px, px - (size - radius), 0.0f});
            const float dy = std::max({radius - py, py - (size - radius), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;
            const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
            unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            pixel[0] = kOlive[0];
            pixel[1] = kOlive[1];
            pixel[2] = kOlive[2];
            pixel[3] = static_cast<unsigned char>(std::lround(cover * 255.0f));
        }
    }
    // The glyph, 60% of the icon across, centred on its own box.
    const int glyph = stbtt_FindGlyphIndex(&info, kFactoryGlyph);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1);
    const float scale = size * 0.6f / static_cast<float>(std::max(x1 - x0, y1 - y0));
    int w = 0, h = 0, ox = 0, oy = 0;
    unsigned char* mask = stbtt_GetGlyphBitmap(&info, scale, scale, glyph, &w, &h, &ox, &oy);
    const int left = (size - w) / 2;
    const int top = (size - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int tx = left + x;
            const int ty = top + y;
            if (tx < 0 || ty < 0 || tx >= size || ty >= size) {
                continue;
            }
            const float a = mask[y * w + x] / 255.0f;
            unsigned char* pixel = &rgba[(static_cast<std::size_t>(ty) * size + tx) * 4];
            for (int c = 0; c < 3; ++c) {
                pixel[c] = static_cast<unsigned char>(std::lround(pixel[c] * (1 - a) + kGlyph[c] * a));
            }
        }
    }
    stbtt_FreeBitmap(mask, nullptr);
    if (!stbi_write_png(argv[3], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "make-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
