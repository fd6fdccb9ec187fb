#include "game/race/TrackReturn.h"

#include <cstdio>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "game/race/CheckpointsController.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"

namespace game {

namespace {
std::string groundText(const engine::Vec3& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.z));
    return buffer;
}
}  // namespace

void TrackReturn::onCreated() {
    agent_ = object().find<engine::NavAgent>();
    player_ = object().find<PlayerMover>();
    mover_ = object().find<NavMeshMover>();
}

// The id used to ask for the checkpoint: a rival's own idInRace, 0 for the player, -1 for a horse
// with neither mover.
int32_t TrackReturn::raceId() const {
    if (mover_) return mover_->idInRace;
    return player_ ? 0 : -1;
}

void TrackReturn::onFrame() {
    if (!agent_ || !checkpoints) return;
    engine::Component* mover = player_ ? static_cast<engine::Component*>(player_) : mover_;
    if (mover && !mover->enabled()) return;  // held where it finished
    if (!agent_->enabled()) {
        // A jump started off the course, in the frame after the horse came down there, would
        // carry it on outside the rails: seen at take-off, it goes back at once.
        if (!airborne_ && tookOffOffTheCourse()) backToCheckpoint();
        airborne_ = true;
        return;
    }
    airborne_ = false;
    if (!agent_->noMeshPointNear()) {
        returning_ = false;
        return;
    }
    if (returning_) {
        // The checkpoint itself is off the mesh: the scene is wrong, and trying again each
        // frame would only fill the log.
        world().log().error(object().path() +
                            " cannot be brought back: its checkpoint is off the navigation mesh");
        returning_ = false;
        agent_ = nullptr;
        return;
    }
    backToCheckpoint();
}

bool TrackReturn::tookOffOffTheCourse() {
    auto* navigation = world().service<engine::Navigation>();
    return navigation &&
           !navigation->isOnMesh(transform().position(), engine::Navigation::kPlaceReach);
}

void TrackReturn::backToCheckpoint() {
    const int32_t k = checkpoints->lastCheckpointId(raceId());
    // Without a valid checkpoint the horse stays where it is and returning_ stays false, so the
    // next frame tries again.
    if (k < 0 || static_cast<size_t>(k) >= checkpoints->checkpointsTrasforms.size()) return;
    const engine::Transform& checkpoint =
        *checkpoints->checkpointsTrasforms[static_cast<size_t>(k)];
    // Read before the warp, so that the log names the spot where the horse left the course.
    const engine::Vec3 leftAt = transform().position();
    transform().setRotation(checkpoint.rotation());
    if (player_) player_->faceYaw(checkpoint.eulerAngles().y);
    agent_->warp(checkpoint.position());
    returning_ = true;
    world().log().info(object().path() + " came down off the course at " + groundText(leftAt) +
                       "; back on the track at checkpoint " + std::to_string(k));
}

}  // namespace game
