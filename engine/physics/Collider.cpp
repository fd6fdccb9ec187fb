/*
 * Ties a collider to the physics world: enabling joins it, and disabling leaves through the
 * pointer that joining set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

RigidBody* Collider::attachedBody() const {
    for (const SceneObject* at = &object(); at; at = at->parent()) {
        for (const auto& component : at->components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            // A disabled or dying body is passed over and the climb goes on, so an ancestor's body
            // can take its place.
            if (body && body->isActiveAndEnabled() && !body->destroying()) return body;
        }
    }
    return nullptr;
}

void Collider::onEnabled() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->join(*this);
}

void Collider::onDisabled() {
    if (physics_) physics_->leave(*this);
}

}  // namespace engine
