/*
 * Rasterises shapes into a packed RGB byte buffer. After the constructor's fill, pixels are
 * written through put, which does no bounds check, so shade clips its rectangle and blend rejects
 * outside pixels first. A polygon becomes one row of coverage at a time, gathered by coverSpan,
 * and blend then mixes the colour over what is already there.
 */
#include "tools/assetgen/texture/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/texture/PngEncoder.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;

// The product is taken in int before the cast, so width * height must fit an int.
Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 3) {
    const uint8_t rgb[] = {toByte(fill.r), toByte(fill.g), toByte(fill.b)};
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = rgb[i % 3];
}

void Canvas::fillRect(int x0, int y0, int x1, int y1, Color color) {
    shade(x0, y0, x1, y1, [color](int, int, Color) { return color; });
}

void Canvas::blend(int x, int y, Color color, float amount) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0.0f) return;
    put(x, y, mix(at(x, y), color, amount));
}

void Canvas::fillPolygon(std::span<const Vec2> corners, Color color) {
    if (corners.size() < 3) return;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vec2& c : corners) {
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    // Clamping the rows lets a polygon hang over the edge of the picture; one wholly above or
    // below it leaves the loop empty.
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> coverage(static_cast<size_t>(width_));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        // Four sample rows per pixel row; on each, the spans between pairs of edge crossings are
        // inside (even-odd), and each pixel counts which of its four sample columns they cover.
        for (int row = 0; row < kSamples; ++row) {
            const float sy = static_cast<float>(y) + (static_cast<float>(row) + 0.5f) / kSamples;
            crossings.clear();
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Vec2 a = corners[i];
                const Vec2 b = corners[j];
                // The half-open test gives a closed outline an even number of crossings, even with
                // a corner exactly on the sample row. It also skips horizontal edges, so the
                // division by b.y - a.y cannot be by zero.
                if ((a.y > sy) != (b.y > sy))
                    crossings.push_back(a.x + (b.x - a.x) * (sy - a.y) / (b.y - a.y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t k = 0; k + 1 < crossings.size(); k += 2)
                coverSpan(coverage, crossings[k], crossings[k + 1]);
        }
        for (int x = 0; x < width_; ++x) blend(x, y, color, coverage[static_cast<size_t>(x)]);
    }
}

void Canvas::coverSpan(std::vector<float>& coverage, float from, float to) const {
    // One of 16 samples: a pixel with 2 columns covered on all 4 rows gathers 8 / 16 = 0.5.
    constexpr float kWeight = 1.0f / (kSamples * kSamples);
    const int first = std::max(0, static_cast<int>(std::floor(from)));
    const int last = std::min(width_ - 1, static_cast<int>(std::ceil(to)));
    for (int x = first; x <= last; ++x) {
        for (int column = 0; column < kSamples; ++column) {
            const float sx = static_cast<float>(x) + (static_cast<float>(column) + 0.5f) / kSamples;
            // Half-open, so two spans that meet at a point do not both count the sample there.
            if (sx >= from && sx < to) coverage[static_cast<size_t>(x)] += kWeight;
        }
    }
}

std::vector<uint8_t> Canvas::png() const {
    return encodePng(width_, height_, 3, pixels_);
}

}  // namespace assetgen
