#pragma once
// A ridden Train race kept as its path, so that a later race can be ridden against it: where the
// horse was, which way it faced and how fast it went, sampled every kSampleSeconds of race time
// from "START", and whether a jump began since the sample before.
//
// The path is recorded, not rebuilt from the race's replay: positions replay in any build and
// cost next to nothing to play back, whereas rebuilding would mean simulating a second horse
// through physics and navigation each frame, and a ghost that parts from its line as soon as the
// simulation changes by one bit between builds.

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace game {

struct GhostSample {
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;    // degrees, as Transform::eulerAngles gives them
    float speed = 0.0f;  // metres a second, for the gallop
    bool jump = false;   // a jump began since the previous sample
    bool operator==(const GhostSample&) const = default;
};

struct GhostPose {
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;
    float speed = 0.0f;
};

// Between `a` (share 0) and `b` (share 1), turning the shorter way; the jump is b's.
GhostSample mixSamples(const GhostSample& a, const GhostSample& b, float share);

struct GhostRun {
    static constexpr float kSampleSeconds = 0.1f;

    int32_t horse = 0;
    int32_t centiseconds = 0;          // the race time, as the best time keeps it
    std::vector<GhostSample> samples;  // sample k at k * kSampleSeconds

    // Between the samples around `seconds`, turning the shorter way; the first before the
    // start and the last after the end. A run without samples stands at the origin.
    GhostPose at(float seconds) const;
    // Whether a jump began in (from, to].
    bool jumpsIn(float from, float to) const;
    bool operator==(const GhostRun&) const = default;
};

}  // namespace game
