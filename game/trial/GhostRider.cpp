/*
 * Each frame, takes the pose at the race's time from the run and passes speed and jumps to the
 * animation controllers.
 */
#include "game/trial/GhostRider.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "game/race/RaceController.h"

namespace game {

GhostRider::GhostRider(const RaceController& race, GhostRun run)
    : race_(race), run_(std::move(run)) {}

void GhostRider::onFrame() {
    const float seconds = race_.raceSeconds();
    const GhostPose pose = run_.at(seconds);
    transform().setPositionAndRotation(pose.position,
                                       engine::rotationFromEuler({0.0f, pose.yaw, 0.0f}));
    // The first sample is at 0, so n samples end at (n - 1) steps.
    const float lastSample = static_cast<float>(run_.samples.size()) * GhostRun::kSampleSeconds -
                             GhostRun::kSampleSeconds;
    // Past its finish the ghost stands where it crossed the line.
    const float speed = seconds > lastSample ? 0.0f : pose.speed;
    // Tests the whole span since the last frame, so a slow frame misses no jump and none fires
    // twice.
    const bool jumps = run_.jumpsIn(lastSeconds_, seconds);
    lastSeconds_ = seconds;
    if (anims_.empty()) anims_ = object().findInDescendants<engine::AnimationController>();
    for (engine::AnimationController* anim : anims_) {
        anim->setFloat("Speed", speed);
        if (jumps) anim->setTrigger("Jump");
    }
}

}  // namespace game
