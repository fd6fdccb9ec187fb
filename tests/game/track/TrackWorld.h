#pragma once
// A world with real physics and particles for the track's components, built without the
// platform: ground tagged "Ground", boxes and horses made in code, frames of one physics step.

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestScenes.h"

namespace track_test {

using engine::Vec3;

constexpr float kStep = engine::GameClock::kPhysicsStep;

class TrackWorld {
public:
    explicit TrackWorld(uint64_t seed = 5489u)
        : world(std::make_unique<engine::World>(scenes.settings(), registry, seed)),
          physics(std::make_unique<engine::PhysicsWorld>(*world)),
          particles(std::make_unique<engine::ParticleSystem>(*world)) {}
    ~TrackWorld() {
        particles.reset();
        physics.reset();
        world.reset();
    }

    engine::SceneObject& object(std::string name, Vec3 position,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& made = world->createObject(std::move(name), parent);
        made.transform().setLocalPosition(position);
        return made;
    }

    engine::BoxCollider& box(engine::SceneObject& on, Vec3 size, bool trigger,
                             Vec3 center = Vec3(0.0f)) {
        auto& collider = on.add<engine::BoxCollider>();
        collider.setSize(size);
        collider.setCenter(center);
        collider.setTrigger(trigger);
        return collider;
    }

    // A flat ground 40 m square whose top is at y = 0.
    engine::SceneObject& ground() {
        engine::SceneObject& made = object("Ground", {0.0f, -0.5f, 0.0f});
        made.setTag("Ground");
        box(made, {40.0f, 1.0f, 40.0f}, false);
        return made;
    }

    // A body the test moves by its transform, as the navigation agents move the horses.
    engine::SceneObject& horse(std::string name, Vec3 position) {
        engine::SceneObject& made = object(std::move(name), position);
        made.setTag("Horse");
        auto& body = made.add<engine::RigidBody>();
        body.setMass(200.0f);
        body.setKinematic(true);
        body.setUseGravity(false);
        return made;
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) world->runFrame(kStep);
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::ParticleSystem> particles;
};

}  // namespace track_test
