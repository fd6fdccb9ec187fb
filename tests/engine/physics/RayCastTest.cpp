// Ray casts: the nearest collider the layer mask and the trigger choice allow, with where and
// how far it was hit; refused rays.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::TriggerHits;
using engine::Vec3;
using physics_test::Kind;
using physics_test::PhysicsTestWorld;

// Along +Z from the origin: a trigger at z 5 (Default), a solid box at z 10 (Obstacle), a solid
// box at z 15 (Default). At z 20, off to the side, a kinematic body whose child collider on the
// Obstacle layer lies on the ray from (0, 0, 18).
class RayCasts : public testing::Test {
protected:
    RayCasts() {
        w.box("gate", Vec3(0, 0, 5), Kind::Static, true);
        w.box("barrier", Vec3(0, 0, 10), Kind::Static, false).setLayer(obstacleLayer());
        w.box("wall", Vec3(0, 0, 15), Kind::Static, false);
        engine::SceneObject& cart = w.box("cart", Vec3(4, 0, 20), Kind::Kinematic, false);
        engine::SceneObject& plank = w.object("plank", Vec3(0, 0, 20), &cart);
        plank.add<engine::SphereCollider>();
        plank.setLayer(obstacleLayer());
    }
    int obstacleLayer() const { return *w.world->build().layerIndex("Obstacle"); }

    PhysicsTestWorld w;
};

struct RayCase {
    const char* name;
    Vec3 origin;
    float maxDistance;
    const char* layer;  // null: every layer
    TriggerHits triggers;
    const char* expectedObject;  // null: a miss
    float expectedDistance;
};

TEST_F(RayCasts, FindTheNearestColliderTheMaskAndTriggerChoiceAllow) {
    const RayCase cases[] = {
        {"TriggersAreSkipped", Vec3(0), 100, nullptr, TriggerHits::Ignore, "barrier", 9.5f},
        {"TriggersOnRequest", Vec3(0), 100, nullptr, TriggerHits::Include, "gate", 4.5f},
        {"MaskSkipsOtherLayers", Vec3(0), 100, "Default", TriggerHits::Ignore, "wall", 14.5f},
        {"MaskAppliesToTriggers", Vec3(0), 100, "Obstacle", TriggerHits::Include, "barrier", 9.5f},
        {"TooShort", Vec3(0), 9.0f, nullptr, TriggerHits::Ignore, nullptr, 0},
        {"OnlyAnEmptyLayer", Vec3(0), 100, "UI", TriggerHits::Include, nullptr, 0},
        {"ChildColliderOfABodyByItsOwnLayer", Vec3(0, 0, 18), 100, "Obstacle", TriggerHits::Ignore,
         "plank", 1.5f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t mask = c.layer ? engine::layerMask(*w.world, {c.layer}) : engine::kAllLayers;
        const auto hit =
            w.physics->rayCast(c.origin, Vec3(0, 0, 2), c.maxDistance, mask, c.triggers);
        if (!c.expectedObject) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->object().name(), c.expectedObject);
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.expectedDistance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(RayCasts, RefuseBadRaysAndUnknownLayersWithAnError) {
    engine::LogCapture log(w.world->log());
    EXPECT_FALSE(w.physics->rayCast(Vec3(0), Vec3(0), 10, engine::kAllLayers));
    EXPECT_FALSE(w.physics->rayCast(Vec3(0), Vec3(NAN, 0, 1), 10, engine::kAllLayers));
    EXPECT_FALSE(w.physics->rayCast(Vec3(0), Vec3(0, 0, 1), 0, engine::kAllLayers));
    EXPECT_FALSE(w.physics->rayCast(Vec3(0), Vec3(0, 0, 1), -1, engine::kAllLayers));
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(engine::layerMask(*w.world, {"Obstacle", "Obstacles"}), 1u << obstacleLayer());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no layer named 'Obstacles'"));
}

}  // namespace
