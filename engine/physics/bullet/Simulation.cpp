#include "engine/physics/bullet/Simulation.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/Convert.h"

namespace engine::physics_detail {

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about 4.4 MB
// written through at start-up. A race peaks at about 80 manifolds and 120 algorithms; past the
// pools Bullet allocates from the heap, so a bigger scene still works.
btDefaultCollisionConstructionInfo Simulation::poolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return sizes;
}

Simulation::Simulation() {
    world_.setGravity(toBullet(PhysicsWorld::kGravity));
    world_.getPairCache()->setOverlapFilterCallback(&rules_);
    // Static colliders are refreshed by hand when they move; moving objects are kept active.
    world_.setForceUpdateAllAabbs(false);
    dispatcher_.setNearCallback(&narrowPhaseForHeardPairs);
    // A moving object's broadphase box is stretched ahead of it by half its own size, so that a
    // galloping horse leaves it every few steps rather than every step: each time it does, the
    // broadphase walks its trees for the object's pairs (a tenth of a race's work, unstretched).
    broadphase_.m_prediction = 1.0f;
}

}  // namespace engine::physics_detail
