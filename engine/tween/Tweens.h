#pragma once
// Moves and turns transforms over game time. A frame system and a world service:
//
//   engine::Tweens tweens(world.log());
//   world.provide(tweens);
//   world.addSystem(tweens);
//   ...
//   tweens.moveTo(camera.transform(), spot, 1.0f).onStart([&] {
//       tweens.rotateTo(camera.transform(), view, 1.0f);
//   });
//
// Every tween works in world space (position, rotation), whatever the target's parents do.
// The default curve is an ease-out quadratic (Ease::QuadraticOut: fast first, slowing to a stop);
// setEase picks another. A tween reads its start value at its first update, then sets its value
// at every update and the exact target at the end.
//
// Timing: every tween moves on by the frame's game time in the frame's advance step, so a time
// scale of 0 holds them all (not even their start action runs). A tween's first update is in
// the first advance after it is made and already covers that frame's time. One made during an
// advance (by a start or complete action) waits for the next frame's.
//
// Several tweens may drive one transform at once: they update in the order they were made, each
// setting its value, so the newest one wins. A tween whose target object is destroyed ends
// quietly, without its complete action. Tweens must live while the world runs frames; handles
// may outlive it.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Log;
class Transform;
class Tween;

enum class RotateMode {
    // To the orientation those angles describe, along the shortest arc (never more than 180°).
    Shortest,
    // Each Euler angle runs from its current value, read in [0, 360), to the one given, so the
    // turn may exceed a full circle: a yaw from 0 to 720 turns twice round.
    AngleByAngle,
};

class Tweens : public FrameSystem {
public:
    // Failures of start and complete actions are reported to `log`.
    explicit Tweens(Log& log) : log_(log) {}
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Moves to `worldTarget` in `seconds` (0 or less: at the first update). With `snapping`,
    // every position set is rounded to whole units, the end one included.
    TweenHandle moveTo(Transform& transform, Vec3 worldTarget, float seconds,
                       bool snapping = false);
    // Turns to the orientation of Euler angles in degrees (engine/math/Math.h conventions).
    TweenHandle rotateTo(Transform& transform, Vec3 eulerDegrees, float seconds,
                         RotateMode mode = RotateMode::Shortest);
    // Turns to `orientation` along the shortest arc.
    TweenHandle rotateTo(Transform& transform, Quat orientation, float seconds);

    // Tweens made and not yet ended.
    size_t activeCount() const;

    void advance(float gameSeconds) override;

private:
    TweenHandle add(std::shared_ptr<Tween> tween);

    Log& log_;
    std::vector<std::shared_ptr<Tween>> running_;  // in the order they were made
    std::vector<std::shared_ptr<Tween>> madeNow_;  // made during the current advance
    bool advancing_ = false;
};

}  // namespace engine
