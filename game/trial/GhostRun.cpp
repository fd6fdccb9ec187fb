/*
 * Answers where a recorded run was at a given time and whether it jumped within a span, from
 * evenly spaced samples.
 */
#include "game/trial/GhostRun.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// In [0, 360), as Transform::eulerAngles gives yaws.
float turnBetween(float from, float to, float share) {
    // Takes the shorter way round: from 350 to 10 the turn is 20, not -340, and half of it gives
    // 360, which becomes 0.
    const float turn = std::remainder(to - from, 360.0f);  // in [-180, 180]
    const float yaw = std::fmod(from + turn * share, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

}  // namespace

GhostSample mixSamples(const GhostSample& a, const GhostSample& b, float share) {
    return {glm::mix(a.position, b.position, share), turnBetween(a.yaw, b.yaw, share),
            a.speed + (b.speed - a.speed) * share, b.jump};
}

GhostPose GhostRun::at(float seconds) const {
    if (samples.empty()) return {};
    // Negative or non-finite times give the first sample, times past the end the last.
    const float step = std::isfinite(seconds) ? std::max(seconds, 0.0f) / kSampleSeconds : 0.0f;
    const auto last = static_cast<float>(samples.size() - 1);
    if (step >= last) return {samples.back().position, samples.back().yaw, samples.back().speed};
    const auto k = static_cast<size_t>(step);
    const float share = step - static_cast<float>(k);
    const GhostSample mixed = mixSamples(samples[k], samples[k + 1], share);
    return {mixed.position, mixed.yaw, mixed.speed};
}

bool GhostRun::jumpsIn(float from, float to) const {
    if (!(to > from) || samples.empty()) return false;
    // Counts samples after `from` up to and including `to`: from step 2.3 to 4.0, samples 3 and 4.
    // Clamping before the cast keeps both ends within the array.
    const auto first = static_cast<size_t>(std::clamp(std::floor(from / kSampleSeconds) + 1.0f,
                                                      0.0f, static_cast<float>(samples.size())));
    const auto end = static_cast<size_t>(std::clamp(std::floor(to / kSampleSeconds) + 1.0f, 0.0f,
                                                    static_cast<float>(samples.size())));
    for (size_t k = first; k < end; ++k) {
        if (samples[k].jump) return true;
    }
    return false;
}

}  // namespace game
