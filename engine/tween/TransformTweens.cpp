#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// --- move ------------------------------------------------------------------------------------

MoveTween::MoveTween(Transform& target, Vec3 worldTarget, float seconds, bool snapping)
    : Tween(target, seconds), to_(worldTarget), snapping_(snapping) {}

Vec3 MoveTween::placed(Vec3 position) const {
    return snapping_ ? Vec3(std::round(position.x), std::round(position.y), std::round(position.z))
                     : position;
}

void MoveTween::begin(Transform& target) {
    from_ = target.position();
}

void MoveTween::apply(Transform& target, float progress) {
    target.setPosition(placed(glm::mix(from_, to_, progress)));
}

void MoveTween::finish(Transform& target) {
    // Set, not mixed at 1, which can land an ulp beside the target.
    target.setPosition(placed(to_));
}

// --- shortest turn ---------------------------------------------------------------------------

TurnTween::TurnTween(Transform& target, Quat orientation, float seconds)
    : Tween(target, seconds), to_(glm::normalize(orientation)) {}

void TurnTween::begin(Transform& target) {
    from_ = target.rotation();
    // q and -q are the same orientation; taking the one on the near side makes the arc short.
    if (glm::dot(from_, to_) < 0.0f) to_ = -to_;
}

void TurnTween::apply(Transform& target, float progress) {
    target.setRotation(glm::slerp(from_, to_, progress));
}

void TurnTween::finish(Transform& target) {
    target.setRotation(to_);
}

// --- angle by angle --------------------------------------------------------------------------

AngleTurnTween::AngleTurnTween(Transform& target, Vec3 eulerDegrees, float seconds)
    : Tween(target, seconds), to_(eulerDegrees) {}

void AngleTurnTween::begin(Transform& target) {
    from_ = target.eulerAngles();
}

void AngleTurnTween::apply(Transform& target, float progress) {
    target.setEulerAngles(glm::mix(from_, to_, progress));
}

void AngleTurnTween::finish(Transform& target) {
    target.setEulerAngles(to_);
}

}  // namespace engine
