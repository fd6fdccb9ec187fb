/*
 * Ties each physics component type to the name that scene files use for it, so changing a string
 * here breaks the scenes that hold the old one.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider")
        .add<SphereCollider>("SphereCollider")
        .add<CapsuleCollider>("CapsuleCollider")
        .add<MeshCollider>("MeshCollider")
        .add<RigidBody>("RigidBody");
}

}  // namespace engine
