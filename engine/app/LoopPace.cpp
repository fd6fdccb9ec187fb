/*
 * Chooses between running a frame and waiting. Only a frame that runs moves last_, so the time
 * spent in several short waits adds up.
 */
#include "engine/app/LoopPace.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoopPace::Clock::time_point LoopPace::nextFrameAt(Clock::time_point started, int framesPerSecond) {
    // A rate of 0 or less counts as 1, which avoids dividing by zero.
    const std::chrono::duration<double> length(1.0 / std::max(1, framesPerSecond));
    return started + std::chrono::duration_cast<Clock::duration>(length);
}

LoopPace::Step LoopPace::next(Situation situation, Clock::time_point now) {
    if (situation.hidden) {
        first_ = true;
        return Step{false, 0.0f, kHiddenWaitMilliseconds};
    }
    const float measured = std::chrono::duration<float>(now - last_).count();
    if (situation.stillAndQuiet && !first_ && measured < kStillFrameSeconds) {
        // Rounded up so that the wait is not too short: 0.0305 s measured leaves 69.5 ms, which
        // becomes 70.
        const float left = (kStillFrameSeconds - measured) * 1000.0f;
        return Step{false, 0.0f, std::max(1, static_cast<int>(std::ceil(left)))};
    }
    const float seconds =
        first_ ? kFirstFrameSeconds : std::clamp(measured, 0.0f, kLongestFrameSeconds);
    first_ = false;
    last_ = now;
    return Step{true, seconds, 0};
}

}  // namespace engine
