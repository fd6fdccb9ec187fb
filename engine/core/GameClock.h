#pragma once
// Frame time and game time. Game time advances by the frame time multiplied by the global time
// scale, so a scale of 0 freezes physics, routines, delayed calls, tweens and animation while
// input and the interface keep running.

#include <cstdint>

namespace engine {

class GameClock {
public:
    // What the next frames depend on: a replay saves it where a race starts and puts it back.
    struct State {
        double time = 0.0;
        double unscaledTime = 0.0;
        double physicsOwed = 0.0;
        float timeScale = 1.0f;
        bool operator==(const State&) const = default;
    };

    static constexpr float kPhysicsStep = 0.02f;
    // Bounds the physics catch-up after a long frame (a pause, a slow device); the rest of the
    // owed time is dropped rather than simulated in a burst.
    static constexpr int kMaxPhysicsStepsPerFrame = 8;
    static constexpr int kDefaultFramesPerSecond = 60;

    // Starts a frame that lasted `realSeconds` of wall-clock time (or the fixed headless step).
    void beginFrame(float realSeconds);
    // True while another fixed physics step is owed; each call that returns true consumes it.
    bool takePhysicsStep();

    float timeScale() const { return timeScale_; }
    // Negative scales are treated as 0.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    // Game seconds of this frame (frame time × time scale); inside a physics step (its handlers
    // and the trigger reports it delivers) the length of that step.
    float deltaTime() const { return insidePhysicsStep_ ? kPhysicsStep : deltaTime_; }
    void setInsidePhysicsStep(bool inside) { insidePhysicsStep_ = inside; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game seconds since the clock started, kept in double so long runs stay exact enough.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }
    int physicsStepsThisFrame() const { return stepsThisFrame_; }
    // The fixed steps still to come in this frame after the ones taken so far (bounded by
    // kMaxPhysicsStepsPerFrame), so that a step can tell what share of the frame it covers.
    int physicsStepsLeftThisFrame() const;

    // The pace a window's loop aims for (fewer frames cost less power); each frame still lasts
    // the real time since the last, so this changes how often the game runs, not how fast.
    int framesPerSecond() const { return framesPerSecond_; }
    // At least 1.
    void setFramesPerSecond(int frames) { framesPerSecond_ = frames > 1 ? frames : 1; }

    State state() const { return {time_, unscaledTime_, physicsOwed_, timeScale_}; }
    void restore(const State& state);

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double physicsOwed_ = 0.0;
    uint64_t frameCount_ = 0;
    int stepsThisFrame_ = 0;
    bool insidePhysicsStep_ = false;
    int framesPerSecond_ = kDefaultFramesPerSecond;
};

}  // namespace engine
