#pragma once
// One running tween: its time, its curve, its start and complete actions, and the scene object
// whose transform it drives. The kinds of tween (move, turn) supply how the value is read at
// the start, set along the way and set exactly at the end. Owned by Tweens; game code reaches a
// tween through a TweenHandle.

#include <functional>

#include "engine/core/Weak.h"
#include "engine/tween/Ease.h"

namespace engine {

class Log;
class SceneObject;
class Transform;

class Tween {
public:
    // A `seconds` that is not positive (or not a number) ends the tween at its first update.
    Tween(Transform& target, float seconds);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Moves the tween on by `seconds` of game time. The first update calls the start action,
    // then reads the start value; the update that reaches the end sets the exact end value and
    // calls the complete action. Returns false once the tween has ended, whether completed,
    // killed or left without its target (those two end quietly, without the complete action).
    bool advance(float seconds, Log& log);

    void kill() { ended_ = true; }
    bool active() const { return !ended_; }

    void setEase(Ease ease) { ease_ = ease; }
    void setStartAction(std::function<void()> action) { startAction_ = std::move(action); }
    void setCompleteAction(std::function<void()> action) { completeAction_ = std::move(action); }

protected:
    // Reads where the value starts, at the first update.
    virtual void begin(Transform& target) = 0;
    // Sets the value at `progress`, the eased share of the way in [0, 1].
    virtual void apply(Transform& target, float progress) = 0;
    // Sets the exact end value.
    virtual void finish(Transform& target) = 0;

private:
    Transform* liveTarget() const;
    bool endQuietly();
    static void runAction(std::function<void()>& action, const char* which, Log& log);

    Weak<SceneObject> target_;
    float seconds_;
    float elapsed_ = 0.0f;
    Ease ease_ = Ease::QuadraticOut;
    bool started_ = false;
    bool ended_ = false;
    std::function<void()> startAction_;
    std::function<void()> completeAction_;
};

}  // namespace engine
