// The window's frame loop at rest: no frame while the window is hidden, only waits for its
// events, and no jump in game time when it shows again; while game time stands still, a few
// frames a second unless an event comes.

#include <gtest/gtest.h>

#include "engine/app/LoopPace.h"

namespace {

using engine::LoopPace;
using Clock = LoopPace::Clock;
using std::chrono::milliseconds;

struct Step {
    int atMs;
    bool hidden;
    bool stillAndQuiet;
    bool runsFrame;
    float frameSeconds;  // when a frame runs
    int waitMs;          // when none runs
};

void play(const std::vector<Step>& steps) {
    const Clock::time_point t0{};
    LoopPace pace(t0);
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.atMs) + " ms");
        const LoopPace::Step next =
            pace.next({step.hidden, step.stillAndQuiet}, t0 + milliseconds(step.atMs));
        EXPECT_EQ(next.runFrame, step.runsFrame);
        if (step.runsFrame) {
            EXPECT_NEAR(next.frameSeconds, step.frameSeconds, 1e-4f);
            EXPECT_EQ(next.waitMilliseconds, 0);
        } else {
            EXPECT_EQ(next.waitMilliseconds, step.waitMs);
        }
    }
}

TEST(LoopPace, AHiddenWindowRunsNoFrameAndWaitsForEventsThenResumesWithoutAJump) {
    play({
        {0, false, false, true, 1.0f / 60.0f, 0},  // the first frame has nothing to measure
        {20, false, false, true, 0.020f, 0},       // the real time since the last
        {520, false, false, true, 0.1f, 0},        // a stall counts as the longest frame
        // Minimised: waits short enough to see a request to stop within a blink, no frame.
        {540, true, false, false, 0.0f, 250},
        {790, true, false, false, 0.0f, 250},
        {5540, true, false, false, 0.0f, 250},
        {5560, false, false, true, 1.0f / 60.0f, 0},  // shown again: one frame, not 5 s
        {5576, false, false, true, 0.016f, 0},
    });
}

TEST(LoopPace, WhileTimeStandsStillFramesComeATenthOfASecondApartUnlessAnEventComes) {
    play({
        {0, false, true, true, 1.0f / 60.0f, 0},  // the first frame runs whatever the state
        {16, false, true, false, 0.0f, 84},       // quiet: waits out the tenth of a second
        {100, false, true, true, 0.1f, 0},
        {130, false, false, true, 0.030f, 0},  // a click came: at once
        {140, false, true, false, 0.0f, 90},
        {145, false, false, true, 0.015f, 0},  // time runs again: every frame
        {161, false, false, true, 0.016f, 0},
    });
}

TEST(LoopPace, TheNextFrameIsDueOneFrameOfTheAskedRateLater) {
    const Clock::time_point started = Clock::time_point{} + std::chrono::seconds(5);
    const struct {
        int framesPerSecond;
        double afterSeconds;
    } cases[] = {{60, 1.0 / 60.0}, {30, 1.0 / 30.0}, {0, 1.0}, {-5, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.framesPerSecond) + " a second");
        const double after = std::chrono::duration<double>(
                                 LoopPace::nextFrameAt(started, c.framesPerSecond) - started)
                                 .count();
        EXPECT_NEAR(after, c.afterSeconds, 1e-6);
    }
}

}  // namespace
