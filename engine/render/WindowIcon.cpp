/*
 * Paints the icon pixel by pixel from distances to the centre: a round field, then a ring with a
 * gap laid over it. Sizes are shares of the width, so the picture scales with it.
 */
#include "engine/render/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Coverage of a soft-edged shape from a signed distance in pixels (negative inside).
float coverage(float distance) {
    // Half a pixel inside or deeper gives 1, half a pixel outside gives 0; a distance of 0.25
    // gives 0.25.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Gold at share 0.5 over the opaque field gives red 0.57 and keeps alpha at 1.
Rgba over(const Rgba& top, float share, const Rgba& under) {
    const float a = top.a * share;
    return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
            top.b * a + under.b * (1.0f - a), a + under.a * (1.0f - a)};
}

}  // namespace

Image paintWindowIcon(int size) {
    Image icon;
    icon.name = "window icon";
    // Zero or negative sizes become a single pixel.
    icon.width = icon.height = std::max(size, 1);
    icon.channels = 4;
    icon.pixels.resize(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4);
    const float s = static_cast<float>(icon.width);
    const float centre = s * 0.5f;
    const Rgba field{0.16f, 0.55f, 0.25f, 1.0f};
    const Rgba gold{0.98f, 0.80f, 0.25f, 1.0f};
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            // Measured from pixel middles: at size 32, x runs from -15.5 to 15.5, evenly on both
            // sides.
            const float px = static_cast<float>(x) + 0.5f - centre;
            const float py = static_cast<float>(y) + 0.5f - centre;
            const float r = std::sqrt(px * px + py * py);
            Rgba colour = over(field, coverage(r - s * 0.48f), {0, 0, 0, 0});
            // A ring open at the bottom of the picture (rows grow downward): a horseshoe.
            const float ring = std::abs(r - s * 0.26f) - s * 0.08f;
            // At size 32 the ring spans radii 5.76 to 10.88, and the gap takes the eight middle
            // columns below 3.84.
            const bool gap = py > s * 0.12f && std::abs(px) < s * 0.14f;
            if (!gap) colour = over(gold, coverage(ring), colour);
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(icon.width) +
                               static_cast<size_t>(x)) *
                              4;
            const float channels[4] = {colour.r, colour.g, colour.b, colour.a};
            for (size_t c = 0; c < 4; ++c) {
                icon.pixels[at + c] = static_cast<uint8_t>(std::lround(channels[c] * 255.0f));
            }
        }
    }
    return icon;
}

}  // namespace engine
