#pragma once
// How the window's frame loop spends its time. While the window shows, it runs a frame each time
// round, advanced by the real time since the last (at most kLongestFrame, so a stall never makes
// the game jump). While it is hidden or minimised it runs no frame at all and only waits for the
// window's events, a little at a time so that a request to stop is still seen; nothing is drawn
// and almost no processor time is used. The first frame after it shows again counts as one
// ordinary frame, not as the time it was away. While game time stands still (a pause panel) and
// no event comes, frames come kStillFrameSeconds apart; an event runs the next one at once, so
// the interface still answers without delay. Frames come at most framesPerSecond a second: the
// loop sleeps until nextFrameAt() (where the display does not pace it).

#include <chrono>

namespace engine {

class LoopPace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
    static constexpr float kLongestFrameSeconds = 0.1f;
    static constexpr float kStillFrameSeconds = 0.1f;
    // How long one wait for events lasts while hidden.
    static constexpr int kHiddenWaitMilliseconds = 250;

    struct Situation {
        bool hidden = false;  // minimised or unmapped
        // Game time stands still and no event came since the last frame.
        bool stillAndQuiet = false;
    };
    struct Step {
        bool runFrame = true;
        float frameSeconds = 0.0f;  // the frame's real time, when one runs
        int waitMilliseconds = 0;   // how long to wait for events, when none runs
    };

    explicit LoopPace(Clock::time_point start) : last_(start) {}

    // When the frame after one that began at `started` is due, at `framesPerSecond` (at least 1).
    static Clock::time_point nextFrameAt(Clock::time_point started, int framesPerSecond);

    // What to do next at `now`.
    Step next(Situation situation, Clock::time_point now);

private:
    Clock::time_point last_;
    bool first_ = true;  // the next frame has no previous one to measure
};

}  // namespace engine
