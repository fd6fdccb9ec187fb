#include "engine/core/GameClock.h"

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

bool GameClock::takePhysicsStep() {
    // A small tolerance so that 0.02 s of owed time in float steps is not lost to rounding.
    constexpr double kTolerance = 1e-7;
    if (physicsOwed_ + kTolerance < kPhysicsStep) return false;
    if (stepsThisFrame_ >= kMaxPhysicsStepsPerFrame) {
        physicsOwed_ = 0.0;
        return false;
    }
    physicsOwed_ -= kPhysicsStep;
    if (physicsOwed_ < 0.0) physicsOwed_ = 0.0;
    ++stepsThisFrame_;
    return true;
}

}  // namespace engine
