// The window's frame loop at rest: no frame while the window is hidden, only waits for its
// events, and no jump in game time when it shows again.

#include <gtest/gtest.h>

#include "engine/app/LoopPace.h"

namespace {

using engine::LoopPace;
using Clock = LoopPace::Clock;
using std::chrono::milliseconds;

TEST(LoopPace, AHiddenWindowRunsNoFrameAndWaitsForEventsThenResumesWithoutAJump) {
    const Clock::time_point t0{};
    LoopPace pace(t0);
    struct Step {
        int atMs;
        bool hidden;
        bool runsFrame;
        float frameSeconds;  // when a frame runs
    };
    const Step steps[] = {
        {0, false, true, 1.0f / 60.0f},  // the first frame has no previous one to measure
        {20, false, true, 0.020f},       // the real time since the last
        {520, false, true, 0.1f},        // a stall counts as the longest frame
        {540, true, false, 0.0f},        // minimised: a wait, no frame
        {790, true, false, 0.0f},          {5540, true, false, 0.0f},
        {5560, false, true, 1.0f / 60.0f},  // shown again: one ordinary frame, not 5 s
        {5576, false, true, 0.016f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.atMs) + " ms");
        const LoopPace::Step next = pace.next(step.hidden, t0 + milliseconds(step.atMs));
        EXPECT_EQ(next.runFrame, step.runsFrame);
        if (step.runsFrame) {
            EXPECT_NEAR(next.frameSeconds, step.frameSeconds, 1e-4f);
            EXPECT_EQ(next.waitMilliseconds, 0);
        } else {
            // Long enough to rest, short enough to see a request to stop within a blink.
            EXPECT_GE(next.waitMilliseconds, 100);
            EXPECT_LE(next.waitMilliseconds, 500);
        }
    }
}

}  // namespace
