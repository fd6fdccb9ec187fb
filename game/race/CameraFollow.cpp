/*
 * Places the camera once before the first frame and again on each physics step, both through
 * followTarget, which reads distance and height afresh, so a change to either shows at the next
 * step.
 */
#include "game/race/CameraFollow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

namespace game {

void CameraFollow::describe(engine::Fields<CameraFollow>& f) {
    f.field("distance", &CameraFollow::distance).field("height", &CameraFollow::height);
}

void CameraFollow::onCreated() {
    transform_ = &transform();
}

void CameraFollow::onBeforeFirstFrame() {
    if (!target) return;
    // Only the yaw comes from the horse; the camera keeps its own pitch and roll.
    const engine::Vec3 own = transform_->eulerAngles();
    transform_->setEulerAngles({own.x, target->eulerAngles().y, own.z});
    transform_->setParent(target, true);
    followTarget();
}

void CameraFollow::onPhysicsStep() {
    if (target) followTarget();
}

void CameraFollow::followTarget() {
    transform_->setPosition(target->position() - target->forward() * distance +
                            engine::axes::up * height);
}

}  // namespace game
