/*
 * Watches the distance from the player's horse to its next unvisited checkpoint and shows a
 * warning once it has been growing for long enough. Each running frame finds that checkpoint,
 * compares the distance with the previous one and feeds the resulting speed into a count of
 * seconds. The count decides whether the label shows, and a new checkpoint or the end of the race
 * hides it.
 */
#include "game/race/WrongWayWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "game/race/CheckpointsController.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceController.h"

namespace game {

namespace {

// The turn in degrees from the horse's heading to `target`, seen from above: positive to the
// right, in [-180, 180].
float turnTowards(const engine::Transform& horse, const engine::Vec3& target) {
    const engine::Vec3 heading = horse.forward();
    const engine::Vec3 to = target - horse.position();
    const float turn = std::atan2(to.x, to.z) - std::atan2(heading.x, heading.z);
    // The difference of two atan2 angles can reach 360 degrees either way, so it is wrapped: 170
    // minus -170 is 340 and becomes -20, a short turn left.
    return std::remainder(glm::degrees(turn), 360.0f);
}

}  // namespace

void WrongWayWarning::describe(engine::Fields<WrongWayWarning>& f) {
    f.field("checkpointsController", &WrongWayWarning::checkpointsController)
        .field("WrongWayGO", &WrongWayWarning::WrongWayGO)
        .field("WayArrow", &WrongWayWarning::WayArrow)
        .field("warnAfterSeconds", &WrongWayWarning::warnAfterSeconds)
        .field("awaySpeed", &WrongWayWarning::awaySpeed);
}

void WrongWayWarning::onBeforeFirstFrame() {
    show(false);
}

void WrongWayWarning::onFrame() {
    const CheckpointsController* c = checkpointsController;
    if (!c || !c->player || c->visitedChecpoint.empty()) return;
    if (c->raceController && c->raceController->raceEnded()) {
        show(false);
        return;
    }
    const float dt = world().clock().deltaTime();
    if (dt <= 0.0f) return;  // paused: game time stands still
    const auto& row = c->visitedChecpoint[0];
    // Row 0 is the player's, and its first 0 marks the checkpoint still to be reached.
    const auto next = std::find(row.begin(), row.end(), 0);
    const auto j = static_cast<size_t>(next - row.begin());
    if (next == row.end() || j >= c->checkpointsTrasforms.size()) return;
    const engine::Vec3 checkpoint = c->checkpointsTrasforms[j]->position();
    const engine::Transform& horse = c->player->transform();
    const float distance = glm::distance(checkpoint, horse.position());
    // kNoCheckpoint brings the first measured frame here too. Speed is taken only between two
    // distances to the same checkpoint; otherwise the jump to a new target would count as riding
    // away.
    if (j != checkpoint_) {
        checkpoint_ = j;
        lastDistance_ = distance;
        awaySeconds_ = 0.0f;
        show(false);
        return;
    }
    const float speed = (distance - lastDistance_) / dt;
    lastDistance_ = distance;
    // In a frame of 0.02 s, 0.1 m farther is 5 m/s and adds 0.02 s; between the two limits the
    // count stays as it is.
    if (speed > awaySpeed) {
        awaySeconds_ += dt;
    } else if (speed < -awaySpeed) {
        awaySeconds_ = 0.0f;
    }
    show(awaySeconds_ > warnAfterSeconds);
    // The arrow is part of the warning: turned only while it is seen.
    if (WayArrow && showing_) WayArrow->turn = turnTowards(horse, checkpoint);
}

void WrongWayWarning::show(bool on) {
    showing_ = on;
    if (WrongWayGO) WrongWayGO->setActive(on);
}

}  // namespace game
