#pragma once
// Noise from integer hashing with fixed seeds: the same values on every machine and compiler,
// unlike the standard library's distributions.

#include <cstdint>

namespace assetgen {

// A well-mixed 32-bit value for a lattice point and seed.
uint32_t hashPoint(int32_t x, int32_t y, uint32_t seed);
// White noise in [0, 1) for a lattice point.
float latticeValue(int32_t x, int32_t y, uint32_t seed);
// Smooth value noise in [0, 1] with features about `cell` units apart; wraps every `period`
// cells (0: no wrap), so a tiling texture has no seam.
float valueNoise(float x, float y, float cell, uint32_t seed, int32_t period = 0);
// Several octaves of value noise, halving the cell each time; in [0, 1].
float fractalNoise(float x, float y, float cell, int octaves, uint32_t seed, int32_t period = 0);

// A small sequence generator for sound synthesis and scattering shapes.
class NoiseSequence {
public:
    explicit NoiseSequence(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float next01();                                        // [0, 1)
    float nextSigned() { return next01() * 2.0f - 1.0f; }  // [-1, 1)

private:
    uint32_t state_;
};

}  // namespace assetgen
