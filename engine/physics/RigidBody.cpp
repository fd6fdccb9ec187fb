/*
 * Holds the body's settings and velocity until the physics world reads them, and joins or leaves
 * that world as the component is enabled or disabled.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void RigidBody::setKinematic(bool kinematic) {
    // Only a real switch drops the velocity: calling this again on a kinematic body keeps one set
    // meanwhile for when it turns dynamic.
    if (kinematic && !isKinematic_) {
        velocity_ = Vec3(0.0f);
        velocitySet_ = false;
    }
    isKinematic_ = kinematic;
}

void RigidBody::setVelocity(const Vec3& metresPerSecond) {
    velocity_ = metresPerSecond;
    velocitySet_ = true;
}

void RigidBody::describe(Fields<RigidBody>& fields) {
    fields.field("mass", &RigidBody::mass_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("freezeRotation", &RigidBody::freezeRotation_)
        .field("drag", &RigidBody::drag_);
}

void RigidBody::onEnabled() {
    if (auto* physics = world().service<PhysicsWorld>()) physics->join(*this);
}

void RigidBody::onDisabled() {
    if (physics_) physics_->leave(*this);
}

}  // namespace engine
