#include "game/race/HorseDust.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/physics/Collider.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"

namespace game {

void HorseDust::onCreated() {
    particle = object().find<engine::ParticleBurst>();
}

// The race controller adds the movers when the race scene is created, so they are there by now.
void HorseDust::onBeforeFirstFrame() {
    mover = object().findInAncestors<NavMeshMover>();
    player = object().findInAncestors<PlayerMover>();
}

void HorseDust::onTriggerEntered(engine::Collider& other) {
    if (particle && other.object().compareTag("Ground") && fastEnough()) particle->play();
}

bool HorseDust::fastEnough() const {
    return (mover && mover->currentSpeed > kDustSpeed) ||
           (player && player->GetCurrentSpeed() > kDustSpeed);
}

}  // namespace game
