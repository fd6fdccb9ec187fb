#include "tools/assetgen/texture/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/texture/PngEncoder.h"

namespace assetgen {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Coverage of a soft-edged shape from a signed distance in pixels (negative inside).
float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

Rgba over(const Rgba& top, float share, const Rgba& under) {
    const float a = top.a * share;
    return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
            top.b * a + under.b * (1.0f - a), a + under.a * (1.0f - a)};
}

constexpr float kPi = 3.14159265f;

// The horseshoe: a ring open at the bottom (rows grow downward) between heels cut along radii,
// with four nail holes down each branch.
Rgba iconPixel(float px, float py, float s) {
    const Rgba field{0.16f, 0.55f, 0.25f, 1.0f};
    const Rgba gold{0.98f, 0.80f, 0.25f, 1.0f};
    const Rgba hole{0.09f, 0.33f, 0.14f, 1.0f};
    const float r = std::sqrt(px * px + py * py);
    Rgba colour = over(field, coverage(r - s * 0.48f), {0, 0, 0, 0});
    const float middle = s * 0.25f, half = s * 0.085f;
    // Angle from straight down; the heels leave 70 degrees open between them.
    const float fromDown = std::atan2(std::abs(px), py);
    const float heelGap = 35.0f * kPi / 180.0f;
    const float acrossHeel = (heelGap - fromDown) * r;  // > 0 inside the opening
    const float shoe = std::max(std::abs(r - middle) - half, acrossHeel);
    colour = over(gold, coverage(shoe), colour);
    for (const float degrees : {62.0f, 95.0f, 128.0f, 161.0f}) {
        const float a = degrees * kPi / 180.0f;
        const float hx = std::abs(px) - middle * std::sin(a), hy = py - middle * std::cos(a);
        colour = over(hole, coverage(std::sqrt(hx * hx + hy * hy) - s * 0.022f), colour);
    }
    return colour;
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<uint8_t> paintGameIcon(int size) {
    size = std::max(size, 1);
    const float s = static_cast<float>(size);
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba c = iconPixel(static_cast<float>(x) + 0.5f - s * 0.5f,
                                     static_cast<float>(y) + 0.5f - s * 0.5f, s);
            for (const float channel : {c.r, c.g, c.b, c.a}) pixels.push_back(toByte(channel));
        }
    }
    return encodePng(size, size, 4, pixels);
}

}  // namespace assetgen
