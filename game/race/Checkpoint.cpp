#include "game/race/Checkpoint.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/race/CheckpointsController.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"

namespace game {

void Checkpoint::onBeforeFirstFrame() {
    controller = object().findInAncestors<CheckpointsController>();
}

void Checkpoint::onTriggerEntered(engine::Collider& other) {
    // Only a collider on the horse's own object names the horse; its children's do not.
    const engine::SceneObject& horse = other.object();
    int32_t raceId;
    if (const auto* mover = horse.find<NavMeshMover>()) {
        raceId = mover->idInRace;
    } else if (horse.find<PlayerMover>()) {
        raceId = 0;
    } else {
        return;
    }
    if (controller) controller->AddVisitedCheckpointToId(raceId, checkpointId);
}

}  // namespace game
