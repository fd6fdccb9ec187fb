/*
 * A trigger contact gives the piece a rigid body if it has none and makes its stored collider
 * solid, then disables the boxes that are still triggers, from the piece's own object up through
 * its ancestors to the root.
 */
#include "game/race/ObstacleDetailCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

void ObstacleDetailCollision::onBeforeFirstFrame() {
    collider = object().find<engine::Collider>();
    if (!collider) {
        world().log().error("ObstacleDetailCollision on '" + object().path() +
                            "' has no collider: nothing can knock it");
    }
}

void ObstacleDetailCollision::onTriggerEntered(engine::Collider& /*other*/) {
    // A body that is already there keeps its own settings, and a repeated report does not add a
    // second one.
    if (!object().find<engine::RigidBody>()) {
        auto& body = object().add<engine::RigidBody>();
        body.setMass(kKnockedPieceMass);
        body.setDrag(kKnockedPieceDrag);
        body.setFreezeRotation(true);
    }
    // Solid before the boxes are switched off, so that the piece's own box stays on.
    if (collider) collider->setTrigger(false);
    switchOffTriggerBoxes();
}

void ObstacleDetailCollision::switchOffTriggerBoxes() {
    for (engine::SceneObject* at = &object(); at; at = at->parent()) {
        for (const auto& component : at->components()) {
            auto* box = dynamic_cast<engine::BoxCollider*>(component.get());
            if (box && box->isTrigger()) box->setEnabled(false);
        }
    }
}

}  // namespace game
