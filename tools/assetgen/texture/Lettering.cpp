/*
 * Draws a line of text with stb_truetype, one glyph bitmap at a time. The constructor loads the
 * whole font file into Face, and the other methods read it from there. paint makes up to two
 * passes over the line, outline then fill, each walking a pen along the baseline. measure and
 * paintPass both step by advance, so a measured width matches how far the pen travels.
 */
#include "tools/assetgen/texture/Lettering.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

// Static linkage keeps stb's functions private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace assetgen {

// stbtt_fontinfo points into the font bytes rather than copying them, so the two live together and
// the vector must not change once the font is initialised.
struct Lettering::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

Lettering::Lettering(const std::filesystem::path& fontFile) : face_(std::make_unique<Face>()) {
    std::ifstream in(fontFile, std::ios::binary);
    face_->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A file that cannot be opened also leaves the vector empty, so it ends in the same exception;
    // the test comes first because stb reads the bytes straight away.
    if (face_->bytes.empty() ||
        !stbtt_InitFont(&face_->info, face_->bytes.data(),
                        stbtt_GetFontOffsetForIndex(face_->bytes.data(), 0)))
        throw std::runtime_error("no font in " + fontFile.string());
}

// Defined here because the unique_ptr needs the complete Face to delete it, and the header only
// declares it.
Lettering::~Lettering() = default;

float Lettering::measure(std::string_view text, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) width += advance(text, i, scale);
    return width;
}

float Lettering::advance(std::string_view text, size_t i, float scale) const {
    int width = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, text[i], &width, &bearing);
    // The last character has no partner, so it adds no kerning.
    const int kerning =
        i + 1 < text.size() ? stbtt_GetCodepointKernAdvance(&face_->info, text[i], text[i + 1]) : 0;
    return static_cast<float>(width + kerning) * scale;
}

void Lettering::paint(Canvas& canvas, std::string_view text, engine::Vec2 origin, float pixelHeight,
                      engine::Color fill, engine::Color outline, int outlineWidth) const {
    // The outline of the whole line goes down before the fill; done glyph by glyph, a letter's
    // outline would cover the edge of the one before it.
    if (outlineWidth > 0) paintPass(canvas, text, origin, pixelHeight, outline, outlineWidth);
    paintPass(canvas, text, origin, pixelHeight, fill, 0);
}

// One colour: each glyph's coverage, widened by `spread` pixels (the largest coverage within
// that distance) for an outline.
void Lettering::paintPass(Canvas& canvas, std::string_view text, engine::Vec2 origin,
                          float pixelHeight, engine::Color color, int spread) const {
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    float penX = origin.x;
    for (size_t i = 0; i < text.size(); ++i) {
        int width = 0, height = 0, left = 0, top = 0;
        unsigned char* glyph = stbtt_GetCodepointBitmap(&face_->info, scale, scale, text[i], &width,
                                                        &height, &left, &top);
        // Only the drawing position is rounded. The pen itself stays fractional, so rounding
        // errors do not add up along the line.
        const int x0 = static_cast<int>(std::lround(penX)) + left;
        const int y0 = static_cast<int>(std::lround(origin.y)) + top;
        // Takes the maximum over a disc around the pixel. With spread 2, the offset (1, 1) counts
        // since 2 <= 4, while (2, 1) is skipped since 5 > 4. With spread 0 it is just the glyph's
        // own coverage.
        const auto coverage = [&](int gx, int gy) {
            float most = 0;
            for (int dy = -spread; dy <= spread; ++dy) {
                for (int dx = -spread; dx <= spread; ++dx) {
                    const int sx = gx + dx, sy = gy + dy;
                    // Also covers a blank glyph such as a space: its bitmap has zero size, so the
                    // pointer is not read.
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    if (dx * dx + dy * dy > spread * spread) continue;
                    most = std::max(most, glyph[sy * width + sx] / 255.0f);
                }
            }
            return most;
        };
        // Grown by the spread on each side, since the outline reaches beyond the bitmap.
        canvas.shade(x0 - spread, y0 - spread, x0 + width + spread, y0 + height + spread,
                     [&](int x, int y, engine::Color old) {
                         return mix(old, color, coverage(x - x0, y - y0));
                     });
        stbtt_FreeBitmap(glyph, nullptr);
        penX += advance(text, i, scale);
    }
}

}  // namespace assetgen
