#pragma once
// Keeps a fast body from passing through thin static solids between two steps. Bullet sweeps
// only convex bodies, and every body here is a compound: after a step, a body that moved more
// than half its thinnest side is swept as the sphere inscribed in its bounds, from where the
// step began to where it ended, against the static solids; at a hit it is put back at the
// contact, its velocity into the solid taken away. Private to the physics module.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// Where the body's bounds are centred at the start of the step (world space).
btVector3 sweepCentre(const btRigidBody& body);

// Returns true when the body was stopped.
bool stopAtStaticSolids(btCollisionWorld& world, btRigidBody& body, const btVector3& from);

}  // namespace engine::physics_detail
