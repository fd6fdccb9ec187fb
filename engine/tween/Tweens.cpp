#include "engine/tween/Tweens.h"

#include <algorithm>
#include <iterator>

#include "engine/tween/TransformTweens.h"

namespace engine {

Tweens::~Tweens() = default;

TweenHandle Tweens::add(std::shared_ptr<Tween> tween) {
    TweenHandle handle(tween);
    // Kept apart while advancing: the walk below must not see its own vector grow, and a tween
    // made by an action must not run in the same advance (zero-second chains would never end).
    (advancing_ ? madeNow_ : running_).push_back(std::move(tween));
    return handle;
}

TweenHandle Tweens::moveTo(Transform& transform, Vec3 worldTarget, float seconds, bool snapping) {
    return add(std::make_shared<MoveTween>(transform, worldTarget, seconds, snapping));
}

TweenHandle Tweens::rotateTo(Transform& transform, Vec3 eulerDegrees, float seconds,
                             RotateMode mode) {
    if (mode == RotateMode::AngleByAngle) {
        return add(std::make_shared<AngleTurnTween>(transform, eulerDegrees, seconds));
    }
    return add(std::make_shared<TurnTween>(transform, rotationFromEuler(eulerDegrees), seconds));
}

TweenHandle Tweens::rotateTo(Transform& transform, Quat orientation, float seconds) {
    return add(std::make_shared<TurnTween>(transform, orientation, seconds));
}

size_t Tweens::activeCount() const {
    auto active = [](const auto& tween) { return tween->active(); };
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), active) +
                               std::count_if(madeNow_.begin(), madeNow_.end(), active));
}

void Tweens::advance(float gameSeconds) {
    // Also refuses NaN: a frame without game time moves nothing.
    if (!(gameSeconds > 0.0f)) return;
    advancing_ = true;
    for (const auto& tween : running_) tween->advance(gameSeconds, log_);
    advancing_ = false;
    std::erase_if(running_, [](const auto& tween) { return !tween->active(); });
    std::move(madeNow_.begin(), madeNow_.end(), std::back_inserter(running_));
    madeNow_.clear();
}

}  // namespace engine
