#include "tools/assetgen/texture/WayArrow.h"

#include <array>

#include "engine/math/Math.h"
#include "tools/assetgen/texture/PngEncoder.h"

namespace assetgen {

namespace {

using engine::Vec2;

// In units of the side, from the centre, rows growing downward: a head and a shaft, each
// convex, both within a radius of 0.45.
constexpr std::array<Vec2, 3> kHead{Vec2{0.0f, -0.44f}, Vec2{0.36f, -0.02f}, Vec2{-0.36f, -0.02f}};
constexpr std::array<Vec2, 4> kShaft{Vec2{-0.14f, -0.06f}, Vec2{0.14f, -0.06f}, Vec2{0.14f, 0.42f},
                                     Vec2{-0.14f, 0.42f}};

// Inside a convex polygon whose corners run clockwise on the picture.
template <size_t N>
bool inside(const std::array<Vec2, N>& corners, Vec2 p) {
    for (size_t i = 0; i < N; ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % N];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0f) return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> paintWayArrow() {
    constexpr int kSide = kWayArrowSize;
    constexpr int kSamples = 4;  // per pixel along each axis, for smooth edges
    const auto unit = [](int pixel, int sample) {
        return (static_cast<float>(pixel) + (static_cast<float>(sample) + 0.5f) / kSamples) /
                   kSide -
               0.5f;
    };
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{unit(x, sx), unit(y, sy)};
                    covered += inside(kHead, p) || inside(kShaft, p);
                }
            }
            const auto alpha = static_cast<uint8_t>(covered * 255 / (kSamples * kSamples));
            for (const uint8_t channel : {uint8_t{255}, uint8_t{255}, uint8_t{255}, alpha}) {
                pixels.push_back(channel);
            }
        }
    }
    return encodePng(kSide, kSide, 4, pixels);
}

}  // namespace assetgen
