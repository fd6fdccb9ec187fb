#pragma once
// A picture being painted: RGB, 8 bits per channel, rows from the top. Colours are given as
// sRGB values in 0..1, as an artist picks them; polygons are edge-smoothed by sampling each
// pixel on a 4 x 4 grid.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height, engine::Color fill);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    engine::Color at(int x, int y) const {
        const size_t i = static_cast<size_t>(y * width_ + x) * 3;
        return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, 1.0f};
    }

    // Sets every pixel of the rectangle [x0, x1) x [y0, y1) from a function of the pixel,
    // `engine::Color paint(int x, int y, engine::Color old)`. A template, so the painter is
    // inlined: it runs for every pixel of every texture.
    template <typename Paint>
    void shade(int x0, int y0, int x1, int y1, const Paint& paint) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) put(x, y, paint(x, y, at(x, y)));
        }
    }
    void fillRect(int x0, int y0, int x1, int y1, engine::Color color);
    // A polygon in pixel coordinates (even-odd rule), blended by coverage.
    void fillPolygon(std::span<const engine::Vec2> corners, engine::Color color);

    // The PNG file for the picture.
    std::vector<uint8_t> png() const;

private:
    static constexpr int kSamples = 4;  // per pixel, along each axis

    void put(int x, int y, engine::Color color) {
        const size_t i = static_cast<size_t>(y * width_ + x) * 3;
        pixels_[i] = toByte(color.r);
        pixels_[i + 1] = toByte(color.g);
        pixels_[i + 2] = toByte(color.b);
    }
    // Rounds to nearest like lround, which is several times slower under the sanitizers (and
    // so is std::clamp, whose references the address sanitizer tracks on the stack).
    static uint8_t toByte(float value) {
        const float unit = value < 1.0f ? (value > 0.0f ? value : 0.0f) : 1.0f;
        return static_cast<uint8_t>(unit * 255.0f + 0.5f);
    }
    void blend(int x, int y, engine::Color color, float amount);
    // Adds the part of each pixel's samples on one sample row that lie in [from, to).
    void coverSpan(std::vector<float>& coverage, float from, float to) const;

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

// Colour helpers for painting.
constexpr engine::Color rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}
inline engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Brighter (> 1) or darker (< 1).
inline engine::Color scaled(engine::Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

}  // namespace assetgen
