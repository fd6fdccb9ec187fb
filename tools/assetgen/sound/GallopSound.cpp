#include "tools/assetgen/sound/GallopSound.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/anim/GallopRhythm.h"
#include "tools/assetgen/texture/Noise.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One hoof striking turf: a low thud falling in pitch, and a short burst of dirt noise.
void addHoofbeat(std::vector<double>& loop, size_t start, double loudness, double pitch,
                 uint32_t seed) {
    constexpr double rate = kGallopSampleRate;
    const size_t length = static_cast<size_t>(0.25 * rate);
    NoiseSequence noise(seed);
    double phase = 0.0;
    double dirt = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.003);
        const double frequency = pitch * (70.0 + 110.0 * std::exp(-t / 0.02));
        phase += kTwoPi * frequency / rate;
        const double thud = std::sin(phase) * std::exp(-t / 0.025);
        // A one-pole low-pass takes the hiss out of the noise and leaves a crunch.
        dirt += 0.35 * (noise.nextSigned() - dirt);
        const double crunch = dirt * std::exp(-t / 0.012);
        loop[(start + i) % loop.size()] += loudness * attack * (thud + 0.6 * crunch);
    }
}

}  // namespace

std::vector<int16_t> synthesizeGallop() {
    const auto length =
        static_cast<size_t>(std::lround(gallop::kStrideSeconds * kGallopSampleRate));
    std::vector<double> loop(length, 0.0);
    // Hind beats are softer than the fore; the leading foreleg lands hardest.
    const double loudness[gallop::kLegCount] = {0.9, 1.0, 0.75, 0.8};
    const double pitch[gallop::kLegCount] = {1.0, 0.94, 1.06, 1.02};
    for (int leg = 0; leg < gallop::kLegCount; ++leg) {
        const auto start =
            static_cast<size_t>(std::lround(gallop::kLanding[leg] * static_cast<double>(length)));
        addHoofbeat(loop, start, loudness[leg], pitch[leg], 500u + static_cast<uint32_t>(leg));
    }
    double peak = 0.0;
    for (double s : loop) peak = std::max(peak, std::abs(s));
    std::vector<int16_t> samples;
    samples.reserve(length);
    for (double s : loop)
        samples.push_back(static_cast<int16_t>(std::lround(s / peak * 0.8 * 32767.0)));
    return samples;
}

}  // namespace assetgen
