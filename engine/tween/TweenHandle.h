#pragma once
// Names one tween made by Tweens. A handle never keeps its tween alive: once the tween has ended
// (completed, killed, or its target destroyed) or the Tweens that ran it is gone, every call is
// a harmless no-op and isActive() is false. Handles are cheap to copy; a default one is empty.

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Tween;

class TweenHandle {
public:
    TweenHandle() = default;

    // Called once, at the tween's first update, before its start value is read and before it
    // changes anything; the action may still place the target first. Set it before that update.
    TweenHandle& onStart(std::function<void()> action);
    // Called once, right after the tween has set its end value.
    TweenHandle& onComplete(std::function<void()> action);
    // The curve of the tween's way; Ease::QuadraticOut unless set.
    TweenHandle& setEase(Ease ease);

    // Stops the tween where it is, without its complete action.
    void kill();
    // From the tween's creation until it ends.
    bool isActive() const;

private:
    friend class Tweens;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
