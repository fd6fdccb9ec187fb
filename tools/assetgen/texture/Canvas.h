#pragma once
// A picture being painted: RGB, 8 bits per channel, rows from the top. Colours are given as
// sRGB values in 0..1, as an artist picks them; polygons are edge-smoothed by sampling each
// pixel on a 4 x 4 grid.

#include <cstdint>
#include <functional>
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

    // Sets every pixel of the rectangle [x0, x1) x [y0, y1) from a function of the pixel.
    void shade(int x0, int y0, int x1, int y1,
               const std::function<engine::Color(int x, int y, engine::Color old)>& paint);
    void fillRect(int x0, int y0, int x1, int y1, engine::Color color);
    // A polygon in pixel coordinates (even-odd rule), blended by coverage.
    void fillPolygon(std::span<const engine::Vec2> corners, engine::Color color);

    // The PNG file for the picture.
    std::vector<uint8_t> png() const;

private:
    static constexpr int kSamples = 4;  // per pixel, along each axis

    void blend(int x, int y, engine::Color color, float amount);
    // Adds the part of each pixel's samples on one sample row that lie in [from, to).
    void coverSpan(std::vector<float>& coverage, float from, float to) const;

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

// Colour helpers for painting.
engine::Color mix(engine::Color a, engine::Color b, float t);
engine::Color scaled(engine::Color c, float factor);  // brighter (> 1) or darker (< 1)

}  // namespace assetgen
