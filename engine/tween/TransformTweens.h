#pragma once
// The tweens that drive a transform, all in world space: a move to a position, a turn to an
// orientation the short way, and a turn that runs each Euler angle from its current value.

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class MoveTween : public Tween {
public:
    // With `snapping`, every position set is rounded to whole units, the end one included.
    MoveTween(Transform& target, Vec3 worldTarget, float seconds, bool snapping);

protected:
    void begin(Transform& target) override;
    void apply(Transform& target, float progress) override;
    void finish(Transform& target) override;

private:
    Vec3 placed(Vec3 position) const;

    Vec3 from_{0.0f};
    Vec3 to_;
    bool snapping_;
};

// Turns along the shortest arc between the start orientation and the target one.
class TurnTween : public Tween {
public:
    TurnTween(Transform& target, Quat orientation, float seconds);

protected:
    void begin(Transform& target) override;
    void apply(Transform& target, float progress) override;
    void finish(Transform& target) override;

private:
    Quat from_ = kIdentityRotation;
    Quat to_;
};

// Runs each Euler angle from the one read at the start (in [0, 360)) to the one given, so the
// turn may exceed a full circle: a yaw from 0 to 720 turns twice, from 350 to 10 turns back 340.
class AngleTurnTween : public Tween {
public:
    AngleTurnTween(Transform& target, Vec3 eulerDegrees, float seconds);

protected:
    void begin(Transform& target) override;
    void apply(Transform& target, float progress) override;
    void finish(Transform& target) override;

private:
    Vec3 from_{0.0f};
    Vec3 to_;
};

}  // namespace engine
