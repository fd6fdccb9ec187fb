#include "engine/app/LoopPace.h"

#include <algorithm>

namespace engine {

LoopPace::Step LoopPace::next(bool hidden, Clock::time_point now) {
    if (hidden) {
        first_ = true;
        return Step{false, 0.0f, kHiddenWaitMilliseconds};
    }
    const float measured = std::chrono::duration<float>(now - last_).count();
    const float seconds =
        first_ ? kFirstFrameSeconds : std::clamp(measured, 0.0f, kLongestFrameSeconds);
    first_ = false;
    last_ = now;
    return Step{true, seconds, 0};
}

}  // namespace engine
