#pragma once
// Small curves for authoring motion: eased blends, cycles and keyed poses.

#include <cmath>
#include <vector>

#include "engine/math/Math.h"

namespace assetgen {

inline float smoothStep(float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The fractional part, always in [0, 1).
inline float cycle(float t) {
    return t - std::floor(t);
}

// A wave of one period over [0, 1): cos(2 pi (t - peak)), highest at `peak`.
inline float wave(float t, float peak) {
    return static_cast<float>(std::cos(2.0 * glm::pi<double>() * static_cast<double>(t - peak)));
}

// Blends keyed values with eased steps: keys are (time, pose) with increasing times; before the
// first or after the last key the nearest key holds. The pose type needs `blend(a, b, t)`.
template <typename Pose>
Pose keyed(const std::vector<std::pair<float, Pose>>& keys, float t) {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            return blend(keys[i - 1].second, keys[i].second,
                         smoothStep((t - keys[i - 1].first) / span));
        }
    }
    return keys.back().second;
}

}  // namespace assetgen
