// Fixed physics steps from the game time of frames.

#include <gtest/gtest.h>

#include "engine/core/GameClock.h"

namespace {

int stepsIn(engine::GameClock& clock, float frameSeconds) {
    clock.beginFrame(frameSeconds);
    int steps = 0;
    while (clock.takePhysicsStep()) ++steps;
    return steps;
}

TEST(GameClock, PhysicsStepsFollowGameTime) {
    engine::GameClock clock;
    int total = 0;
    for (int i = 0; i < 60; ++i) total += stepsIn(clock, 1.0f / 60.0f);
    EXPECT_EQ(total, 50);  // one second of 0.02 s steps
    EXPECT_NEAR(clock.time(), 1.0, 1e-5);
    clock.setTimeScale(0.0f);
    EXPECT_EQ(stepsIn(clock, 1.0f / 60.0f), 0);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_NEAR(clock.unscaledTime(), 1.0 + 1.0 / 60.0, 1e-5);
}

TEST(GameClock, InsideAPhysicsStepTheFrameTimeIsTheStep) {
    engine::GameClock clock;
    clock.beginFrame(1.0f / 30.0f);
    clock.setInsidePhysicsStep(true);
    EXPECT_FLOAT_EQ(clock.deltaTime(), engine::GameClock::kPhysicsStep);
    clock.setInsidePhysicsStep(false);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f / 30.0f);
}

TEST(GameClock, ALongFrameRunsAtMostTheCappedSteps) {
    engine::GameClock clock;
    EXPECT_EQ(stepsIn(clock, 1.0f), engine::GameClock::kMaxPhysicsStepsPerFrame);
    // The owed rest is dropped, not paid off over the next frames.
    EXPECT_EQ(stepsIn(clock, 0.02f), 1);
    clock.setTimeScale(-3.0f);
    EXPECT_EQ(clock.timeScale(), 0.0f);
}

}  // namespace
