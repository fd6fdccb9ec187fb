#include "engine/tween/Tween.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

Tween::Tween(Transform& target, float seconds)
    : target_(&target.object()), seconds_(seconds > 0.0f ? seconds : 0.0f) {}

Transform* Tween::liveTarget() const {
    // An object marked for destruction still exists until the end of the frame, but nothing
    // should be animating it any more.
    SceneObject* object = target_.get();
    return object && !object->destroying() ? &object->transform() : nullptr;
}

bool Tween::endQuietly() {
    ended_ = true;
    return false;
}

bool Tween::advance(float seconds, Log& log) {
    if (ended_) return false;
    Transform* target = liveTarget();
    if (!target) return endQuietly();
    if (!started_) {
        started_ = true;
        runAction(startAction_, "start", log);
        // The start action may have killed the tween or destroyed its target.
        target = liveTarget();
        if (ended_ || !target) return endQuietly();
        begin(*target);
    }
    elapsed_ += seconds;
    if (elapsed_ >= seconds_) {
        finish(*target);
        ended_ = true;
        runAction(completeAction_, "complete", log);
        return false;
    }
    apply(*target, easedProgress(ease_, elapsed_ / seconds_));
    return true;
}

void Tween::runAction(std::function<void()>& action, const char* which, Log& log) {
    if (!action) return;
    // Each action runs once; taking it out first also lets it replace itself safely.
    std::function<void()> once = std::exchange(action, nullptr);
    try {
        once();
    } catch (const std::exception& e) {
        log.error(std::string("a tween's ") + which + " action failed: " + e.what());
    } catch (...) {
        log.error(std::string("a tween's ") + which + " action failed");
    }
}

}  // namespace engine
