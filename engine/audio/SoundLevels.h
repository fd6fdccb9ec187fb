#pragma once
// Private to engine/audio: volumes and pitches brought into the ranges OpenAL plays.

#include <algorithm>
#include <cmath>

namespace engine {

// Volumes are shares of full loudness; anything not a number is taken as silence.
inline float clampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// OpenAL refuses negative pitches, and OpenAL Soft's mixer never steps faster than 255 source
// samples per output sample, so pitches above that play no higher. A pitch of 0 would hold a
// sound still; 0.01 is as low as is still heard as a sound. Not a number: the natural pitch.
inline constexpr float kLowestPitch = 0.01f;
inline constexpr float kHighestPitch = 255.0f;

inline float clampPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kLowestPitch, kHighestPitch);
}

}  // namespace engine
