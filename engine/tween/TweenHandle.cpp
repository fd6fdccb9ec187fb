/*
 * Each call locks the weak pointer for its own length, so the tween cannot be freed halfway
 * through, and the setters return the handle even when the tween is gone, so chains keep working.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace engine {

TweenHandle& TweenHandle::onStart(std::function<void()> action) {
    if (auto tween = tween_.lock()) tween->setStartAction(std::move(action));
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> action) {
    if (auto tween = tween_.lock()) tween->setCompleteAction(std::move(action));
    return *this;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto tween = tween_.lock()) tween->setEase(ease);
    return *this;
}

void TweenHandle::kill() {
    if (auto tween = tween_.lock()) tween->kill();
}

bool TweenHandle::isActive() const {
    auto tween = tween_.lock();
    // An ended tween can still be owned for a while, so a successful lock alone does not prove it
    // runs.
    return tween && tween->active();
}

}  // namespace engine
