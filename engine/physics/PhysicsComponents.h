#pragma once
// Registers the physics component types, with their designer fields, for scene files:
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and RigidBody.

namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
