/*
 * Turns real frame lengths into scaled game time and a debt of fixed physics steps, which
 * beginFrame adds to and repeated takePhysicsStep calls pay off until one returns false.
 */
#include "engine/core/GameClock.h"

#include <algorithm>

namespace engine {

void GameClock::beginFrame(float realSeconds) {
    unscaledDeltaTime_ = realSeconds > 0.0f ? realSeconds : 0.0f;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    physicsOwed_ += deltaTime_;
    stepsThisFrame_ = 0;
    ++frameCount_;
}

void GameClock::restore(const State& state) {
    time_ = state.time;
    unscaledTime_ = state.unscaledTime;
    physicsOwed_ = state.physicsOwed;
    setTimeScale(state.timeScale);
}

namespace {
// A small tolerance so that 0.02 s of owed time in float steps is not lost to rounding.
constexpr double kTolerance = 1e-7;
}  // namespace

int GameClock::physicsStepsLeftThisFrame() const {
    const int owed = static_cast<int>((physicsOwed_ + kTolerance) / kPhysicsStep);
    return std::clamp(owed, 0, kMaxPhysicsStepsPerFrame - stepsThisFrame_);
}

bool GameClock::takePhysicsStep() {
    if (physicsOwed_ + kTolerance < kPhysicsStep) return false;
    // With nothing owed before, a 1 s frame at scale 1 takes eight steps (0.16 s); the ninth call
    // drops the other 0.84 s.
    if (stepsThisFrame_ >= kMaxPhysicsStepsPerFrame) {
        physicsOwed_ = 0.0;
        return false;
    }
    physicsOwed_ -= kPhysicsStep;
    // The tolerance can let a step overdraw the debt by a hair.
    if (physicsOwed_ < 0.0) physicsOwed_ = 0.0;
    ++stepsThisFrame_;
    return true;
}

}  // namespace engine
