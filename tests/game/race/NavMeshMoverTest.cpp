// A computer horse on a flat square of navigation mesh: the route points it heads for, its jump
// over an obstacle ahead and the running animation's speed.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/math/Mesh.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/race/NavMeshMover.h"
#include "tests/game/race/JumpClipHorse.h"
#include "tests/game/race/PlatformWorld.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// Upward faces, wound as Mesh.h asks for a floor.
engine::Mesh flatSquare(float halfSize) {
    engine::Mesh mesh;
    mesh.positions = {{-halfSize, 0, -halfSize},
                      {halfSize, 0, -halfSize},
                      {halfSize, 0, halfSize},
                      {-halfSize, 0, halfSize}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// The horse stands at the origin facing +Z, its mover disabled as before "START".
class Rival : public testing::Test, protected testing_support::PlatformWorld {
protected:
    explicit Rival(float jumpSeconds = 0.0f) {
        auto& ground = world.createObject("Ground");
        ground.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(flatSquare(150.0f));
        ground.add<engine::NavSurface>();
        body = &horse.add<engine::RigidBody>();
        body->setMass(200.0f);
        body->setKinematic(true);
        body->setUseGravity(false);
        testing_support::giveJumpClip(world, horse, jumpSeconds);
        agent = &horse.add<engine::NavAgent>();
        mover = &horse.add<game::NavMeshMover>();
        mover->setEnabled(false);
        world.runFrame(kFrame);  // the agent takes its place on the mesh, as in the countdown
    }
    // Sends the horse round `route` at `speed`, as "START" does.
    void release(std::initializer_list<Vec3> route, float speed) {
        for (const Vec3& at : route) {
            auto& point = world.createObject("point" + std::to_string(mover->Points.size()));
            point.transform().setPosition(at);
            mover->Points.push_back(&point.transform());
        }
        mover->maxSpeed = speed;
        mover->setEnabled(true);
    }
    // A rail across the way on the obstacles' layer, its near face at z - 0.25.
    void railAt(float z) {
        auto& rail = world.createObject("rail");
        rail.setLayer(*scenes.settings().layerIndex("Obstacle"));
        rail.transform().setPosition({0.0f, 1.0f, z});
        auto& collider = rail.add<engine::BoxCollider>();
        collider.setSize({6.0f, 1.0f, 0.5f});
        collider.setTrigger(true);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(kFrame);
    }
    // Runs until the rival leaves the ground; false if it has not within two seconds.
    bool runUntilItJumps() {
        for (int i = 0; i < 120 && !mover->jumping(); ++i) world.runFrame(kFrame);
        return mover->jumping();
    }
    void expectHeadingFor(const Vec3& point) const {
        EXPECT_LT(glm::distance(agent->destination(), point), 0.3f)
            << "heads for " << agent->destination().x << ", " << agent->destination().z;
    }

    engine::SceneObject& horse = world.createObject("horse");
    engine::RigidBody* body = nullptr;
    engine::NavAgent* agent = nullptr;
    game::NavMeshMover* mover = nullptr;
};

TEST_F(Rival, MovesOnOnePointAFrameWhileTheCurrentOneIsWithinThirtyUnitsAndLoops) {
    const Vec3 route[] = {{0, 0, 10}, {12, 0, 0}, {0, 0, -31}};
    release({route[0], route[1], route[2]}, 0.0f);  // standing: only the points decide
    frames(1);
    expectHeadingFor(route[1]);  // the first point lies within 30 units, the second too
    frames(1);
    expectHeadingFor(route[2]);
    frames(2);  // fewer frames than points: a horse going round would show elsewhere
    expectHeadingFor(route[2]);  // 31 units away: it stays the target
    mover->Points[2]->setPosition({0, 0, -29});
    frames(1);
    expectHeadingFor(route[0]);  // after the last point, the first again
    frames(1);
    expectHeadingFor(route[1]);
}

TEST_F(Rival, TheSpeedParameterIsOneAndAHalfTimesTheDistanceCoveredPerSecond) {
    release({{0, 0, 100}}, 5.0f);
    frames(1);
    agent->setEnabled(false);  // the test moves the horse: 0.2 units a frame, 12 a second
    for (int i = 0; i < 5; ++i) {
        horse.transform().setPosition(horse.transform().position() + Vec3(0.0f, 0.0f, 0.2f));
        frames(1);
    }
    EXPECT_NEAR(horse.find<engine::AnimationController>()->getFloat("Speed"), 18.0f, 0.01f);
}

class RivalJump : public Rival, public testing::WithParamInterface<float> {
protected:
    RivalJump() : Rival(GetParam()) {}
};

TEST_P(RivalJump, HandsTheHorseToPhysicsForTheLengthOfItsJumpClip) {
    railAt(8.0f);
    release({{0, 0, 100}}, 10.0f);
    ASSERT_TRUE(runUntilItJumps());
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_NEAR(body->velocity().z, 10.0f, 1e-3f) << "forward at the cruising speed";
    const auto jump = testing_support::jumpFrames(GetParam(), kFrame);
    frames(jump.stillUp);
    EXPECT_TRUE(mover->jumping());
    EXPECT_FALSE(agent->enabled());
    frames(jump.landed - jump.stillUp);
    EXPECT_FALSE(mover->jumping());
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
}

INSTANTIATE_TEST_SUITE_P(JumpClip, RivalJump, testing::Values(0.0f, 0.9f),
                         testing_support::jumpClipCase);

class LongJumper : public Rival {
protected:
    LongJumper() : Rival(0.9f) {}
};

TEST_F(LongJumper, HeadsForThePointChosenInTheAirWhenItLands) {
    // The first point comes within 30 units during the jump, while the agent is off: the agent
    // learns of the second one only when it takes the horse back.
    railAt(8.0f);
    const Vec3 first{0, 0, 38};
    const Vec3 second{0, 0, 80};
    release({first, second}, 10.0f);
    ASSERT_TRUE(runUntilItJumps());
    expectHeadingFor(first);
    for (int i = 0; i < 120 && mover->jumping(); ++i) frames(1);
    ASSERT_FALSE(mover->jumping());
    expectHeadingFor(second);
}

}  // namespace
