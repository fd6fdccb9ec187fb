/*
 * Builds noise in layers: hashPoint scrambles a grid point, latticeValue turns that into a
 * fraction, valueNoise blends four neighbouring points, and fractalNoise sums finer and finer
 * copies. These keep no state, while NoiseSequence steps its own.
 */
#include "tools/assetgen/texture/Noise.h"

#include <cmath>

namespace assetgen {

uint32_t hashPoint(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float latticeValue(int32_t x, int32_t y, uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216 and
    // rounding cannot reach 1.
    return static_cast<float>(hashPoint(x, y, seed) >> 8) / 16777216.0f;
}

namespace {

int32_t wrap(int32_t value, int32_t period) {
    if (period <= 0) return value;
    const int32_t r = value % period;
    // The remainder takes the sign of the value: -1 with period 8 gives -1, moved up to 7.
    return r < 0 ? r + period : r;
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float valueNoise(float x, float y, float cell, uint32_t seed, int32_t period) {
    const float fx = x / cell;
    const float fy = y / cell;
    const float gx = std::floor(fx);
    const float gy = std::floor(fy);
    const auto ix = static_cast<int32_t>(gx);
    const auto iy = static_cast<int32_t>(gy);
    const float tx = smooth(fx - gx);
    const float ty = smooth(fy - gy);
    auto at = [&](int32_t dx, int32_t dy) {
        return latticeValue(wrap(ix + dx, period), wrap(iy + dy, period), seed);
    };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, float cell, int octaves, uint32_t seed, int32_t period) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * valueNoise(x, y, cell, seed + static_cast<uint32_t>(octave) * 101u, period);
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
        // Cells halve, so twice as many fit the same distance: 8 cells of 32 and 16 of 16 both
        // repeat after 256. Zero stays zero, meaning no wrap.
        period *= 2;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the range; at least one octave
    // is needed.
    return sum / total;
}

float NoiseSequence::next01() {
    // xorshift32: tiny, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

}  // namespace assetgen
