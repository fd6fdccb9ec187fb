#include "tools/assetgen/sound/ClickSound.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/texture/Noise.h"

namespace assetgen {

std::vector<int16_t> synthesizeClick() {
    constexpr double kTwoPi = 6.283185307179586;
    constexpr double rate = kClickSampleRate;
    const auto length = static_cast<size_t>(std::lround(kClickSeconds * rate));
    NoiseSequence noise(900u);
    std::vector<int16_t> samples;
    samples.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A 1 ms rise and a fade over the last 5 ms keep both ends at zero.
        const double rise = std::min(1.0, t / 0.001);
        const double fall = std::clamp((kClickSeconds - t) / 0.005, 0.0, 1.0);
        // A knock on something small and hard: a high tone falling a little, with a burst of
        // noise for its edge.
        const double tone = std::sin(kTwoPi * (1900.0 * t - 4000.0 * t * t)) * std::exp(-t / 0.008);
        const double edge = noise.nextSigned() * std::exp(-t / 0.002);
        const double s = rise * fall * (0.75 * tone + 0.25 * edge);
        samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 0.7 * 32767.0)));
    }
    return samples;
}

}  // namespace assetgen
