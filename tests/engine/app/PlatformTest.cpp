// The whole platform under one world: a long frame after a pause runs no more than the capped
// physics steps and leaves every horse on the track with a finite pose and velocity.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/nav/RaceTrack.h"
#include "tests/support/TestScenes.h"

namespace {

using nav_testing::RaceTrack;

bool finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(Platform, ALongFrameRunsTheCappedStepsAndKeepsEveryHorseOnTheTrack) {
    engine::ComponentRegistry registry;
    engine::Platform::registerComponents(registry);
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    engine::Platform platform(world, engine::PlatformOptions{});
    const RaceTrack track;
    auto& ground = world.createObject("Track");
    ground.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(track.mesh());
    ground.add<engine::NavSurface>();
    ground.add<engine::MeshCollider>();

    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        auto& horse = world.createObject("horse" + std::to_string(i));
        horse.transform().setPosition(track.at(10.0f, -8.0f + 2.2f * static_cast<float>(i)));
        auto& body = horse.add<engine::RigidBody>();
        body.setMass(200.0f);
        body.setKinematic(true);
        body.setUseGravity(false);
        auto& trigger = horse.add<engine::BoxCollider>();
        trigger.setTrigger(true);
        trigger.setCenter({0.0f, 1.0f, 0.0f});
        auto& agent = horse.add<engine::NavAgent>();
        agent.radius = 0.9f;
        agent.speed = 15.0f;
        agents.push_back(&agent);
    }
    for (int i = 0; i < 30; ++i) {
        for (auto* agent : agents) agent->setDestination(track.centre(120.0f));
        world.runFrame(1.0f / 60.0f);
    }

    world.runFrame(1.0f);  // the first frame after a long pause
    EXPECT_EQ(world.clock().physicsStepsThisFrame(), engine::GameClock::kMaxPhysicsStepsPerFrame);
    for (auto* agent : agents) {
        const engine::Vec3 position = agent->transform().position();
        EXPECT_TRUE(finite(position));
        EXPECT_TRUE(finite(agent->velocity()));
        EXPECT_TRUE(agent->isOnMesh());
        EXPECT_TRUE(platform.navigation().isOnMesh(position, 0.5f));
    }
    world.quit();
}

}  // namespace
