#pragma once
// The Bullet world and everything it runs on, in construction order. Private to the physics
// module.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/PairDispatcher.h"
#include "engine/physics/bullet/PairRules.h"

namespace engine::physics_detail {

class Simulation {
public:
    Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    const btDiscreteDynamicsWorld& world() const { return world_; }
    PairDispatcher& dispatcher() { return dispatcher_; }

    // Exactly one step of `seconds`: no substeps, no interpolation.
    void step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

private:
    static btDefaultCollisionConstructionInfo poolSizes();

    btDefaultCollisionConfiguration configuration_{poolSizes()};
    PairDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairRules rules_;  // outlives the world that calls it
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace engine::physics_detail
