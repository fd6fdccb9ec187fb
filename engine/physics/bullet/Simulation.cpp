#include "engine/physics/bullet/Simulation.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/Convert.h"

namespace engine::physics_detail {

Simulation::Simulation() {
    world_.setGravity(toBullet(PhysicsWorld::kGravity));
    world_.getPairCache()->setOverlapFilterCallback(&rules_);
    // Static colliders are refreshed by hand when they move; moving objects are kept active.
    world_.setForceUpdateAllAabbs(false);
}

}  // namespace engine::physics_detail
