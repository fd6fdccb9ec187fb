// Scene files set the physics components' designer fields, and the simulation uses them.

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::Vec3;

// Loads a small scene from JSON text and checks it twice: first that values under "fields" come
// back from the components' getters, then that 150 steps of simulation act on them. The scene has
// two independent parts: a ball that falls onto the scaled ground, and a kinematic horse that
// stands inside a trigger checkpoint from the start. The horse carries a solid capsule and a
// trigger box, so two pairs are reported there.
constexpr const char* kTrack = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "scale": [40, 1, 40],
   "components": [{"type": "BoxCollider"}]},
  {"name": "Ball", "position": [-5, 3, 0],
   "components": [
     {"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.25, 0]}},
     {"type": "RigidBody", "fields": {"mass": 3, "drag": 0.5, "freezeRotation": true}}]},
  {"name": "Horse", "tag": "Horse", "position": [5, 1.2, 0],
   "components": [
     {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8}},
     {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 3]}},
     {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
     {"type": "ReportRecorder"}]},
  {"name": "Checkpoint", "position": [5, 1, 0],
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 0.5]}},
                  {"type": "ReportRecorder"}]}]})";

TEST(PhysicsSceneFiles, DesignerFieldsReachTheComponentsAndTheSimulation) {
    physics_test::PhysicsTestWorld w(true, {{"track", kTrack}});
    // ASSERT ends the test on a failed load; the lookups below are dereferenced without a null
    // check.
    ASSERT_TRUE(w.world->loadSceneNow("track"));

    engine::SceneObject& ball = *w.world->findObject("Ball");
    const auto& sphere = *ball.find<engine::SphereCollider>();
    EXPECT_EQ(sphere.radius(), 0.25f);
    EXPECT_EQ(sphere.center(), Vec3(0, 0.25f, 0));
    const auto& ballBody = *ball.find<engine::RigidBody>();
    EXPECT_EQ(ballBody.mass(), 3.0f);
    EXPECT_EQ(ballBody.drag(), 0.5f);
    EXPECT_TRUE(ballBody.freezeRotation());
    // Neither flag is in the file for the ball, so these two lines check the defaults.
    EXPECT_FALSE(ballBody.isKinematic());
    EXPECT_TRUE(ballBody.useGravity());
    engine::SceneObject& horse = *w.world->findObject("Horse");
    const auto& capsule = *horse.find<engine::CapsuleCollider>();
    // 0.4 and 1.8 have no exact binary form: equality holds only if loading yields the same
    // nearest float as the literal.
    EXPECT_EQ(capsule.radius(), 0.4f);
    EXPECT_EQ(capsule.height(), 1.8f);
    EXPECT_FALSE(capsule.isTrigger());
    const auto& reach = *horse.find<engine::BoxCollider>();
    EXPECT_TRUE(reach.isTrigger());
    EXPECT_EQ(reach.size(), Vec3(1, 2, 3));
    EXPECT_TRUE(horse.find<engine::RigidBody>()->isKinematic());
    EXPECT_FALSE(horse.find<engine::RigidBody>()->useGravity());

    // The ground's top is at -0.5 + 0.5 = 0. The sphere's middle rests 0.25 above it and the
    // object's origin lies 0.25 below that middle, so y ends at 0; without the center it would end
    // at 0.25.
    w.steps(150);
    // The ball's sphere (raised by its center) rests on the ground box scaled from the file.
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 0.02f);
    EXPECT_EQ(horse.transform().position(), Vec3(5, 1.2f, 0));
    // Each of the horse's colliders entered the checkpoint.
    EXPECT_EQ(w.reports.take(),
              (std::vector<std::string>{"Horse <- Checkpoint", "Checkpoint <- Horse",
                                        "Horse <- Checkpoint", "Checkpoint <- Horse"}));
}

}  // namespace
