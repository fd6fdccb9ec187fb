// Euler angles, directions and re-parenting of transforms.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec3;

// Checks the rotation convention and the arithmetic of the transform hierarchy against values
// worked out by hand. This helper compares vectors axis by axis within a tolerance, since the
// results come from floating-point trigonometry. The parameterised part turns Euler angles into a
// rotation and back. The remaining tests build small worlds and look at positions, scales and
// active flags as objects are moved and given new parents.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles are in degrees, with pitch in x, yaw in y and roll in z. What is read back may differ
// from what was set: a yaw of -90 returns as 270.
struct EulerCase {
    Vec3 set;
    Vec3 readBack;  // in [0, 360)
    Vec3 forward;
};

void PrintTo(const EulerCase& c, std::ostream* out) {
    *out << "(" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")";
}

class EulerAngles : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerAngles, ReadBackAndForward) {
    const auto& c = GetParam();
    const engine::Quat q = engine::rotationFromEuler(c.set);
    expectNear(engine::eulerFromRotation(q), c.readBack, 2e-3f);
    expectNear(q * engine::axes::forward, c.forward);
    // Reading back and setting again gives the same orientation.
    const engine::Quat again = engine::rotationFromEuler(engine::eulerFromRotation(q));
    // A quaternion and its negative describe the same orientation, so their dot product may be 1
    // or -1. Hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-5f);
}

// Forward is (cos pitch * sin yaw, -sin pitch, cos pitch * cos yaw), without roll. For {20, 30,
// 40} that is 0.9397 * 0.5 = 0.4698, then -0.3420, then 0.9397 * 0.8660 = 0.8138. A yaw of 735 is
// two full turns plus 15, so it reads back as 15.
INSTANTIATE_TEST_SUITE_P(
    Convention, EulerAngles,
    testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
                    // A positive yaw turns right: forward swings toward +X.
                    EulerCase{{0, 90, 0}, {0, 90, 0}, {1, 0, 0}},
                    EulerCase{{0, -90, 0}, {0, 270, 0}, {-1, 0, 0}},
                    // A positive pitch looks down.
                    EulerCase{{30, 0, 0}, {30, 0, 0}, {0, -0.5f, 0.8660254f}},
                    EulerCase{{-30, 0, 0}, {330, 0, 0}, {0, 0.5f, 0.8660254f}},
                    // Roll leaves forward alone.
                    EulerCase{{0, 0, 45}, {0, 0, 45}, {0, 0, 1}},
                    // Roll, then pitch, then yaw.
                    EulerCase{{20, 30, 40}, {20, 30, 40}, {0.4698463f, -0.3420201f, 0.8137977f}},
                    EulerCase{
                        {10, 200, 350}, {10, 200, 350}, {-0.3368241f, -0.1736482f, -0.9254166f}},
                    EulerCase{{0, 720 + 15, 0}, {0, 15, 0}, {0.2588190f, 0, 0.9659258f}},
                    // Looking straight down, yaw and roll turn about one axis; the yaw carries it.
                    EulerCase{{90, 40, 0}, {90, 40, 0}, {0, -1, 0}}));

TEST(Transform, ChildFollowsParentInWorldSpace) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    auto& parent = world.createObject("parent");
    auto& child = world.createObject("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});

    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and
    // moved by the parent's position to (12, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().eulerAngles(), {0, 90, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // The child sits at exactly this point, so in its own space the point is the origin.
    expectNear(child.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 0});

    child.transform().setPosition({10, 5, 0});
    // Relative to the parent the new position is (0, 5, 0). The yaw leaves the y axis alone, and
    // the scale of 2 halves the 5 to 2.5.
    expectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    auto& a = world.createObject("a");
    auto& b = world.createObject("b");
    auto& item = world.createObject("item");
    a.transform().setPosition({1, 2, 3});
    a.transform().setEulerAngles({0, 45, 0});
    b.transform().setPosition({-4, 0, 8});
    b.transform().setEulerAngles({10, 200, 0});
    b.transform().setLocalScale({2, 2, 2});
    item.transform().setPosition({5, 1, -2});
    item.transform().setEulerAngles({0, 30, 0});

    // Without a second argument, setParent keeps the world pose and works out new local values to
    // match.
    item.setParent(&a);
    expectNear(item.transform().position(), {5, 1, -2});
    item.setParent(&b);
    expectNear(item.transform().position(), {5, 1, -2});
    expectNear(item.transform().eulerAngles(), {0, 30, 0}, 1e-3f);
    // Under b, which is scaled by 2, the local scale has to become 0.5 for the size in the world
    // to stay 1.
    expectNear(item.transform().lossyScale(), {1, 1, 1});
    item.setParent(nullptr);
    expectNear(item.transform().position(), {5, 1, -2});
    // An object that loses its parent joins the end of the scene's root list.
    EXPECT_EQ(world.activeScene()->roots().back(), &item);

    const Vec3 local = item.transform().localPosition();
    // With false the local values are kept instead, so the item may jump in the world.
    item.setParent(&a, false);
    expectNear(item.transform().localPosition(), local);
    EXPECT_EQ(item.path(), "a/item");

    // An object cannot become its own ancestor.
    a.setParent(&item);
    // The item is already a child of a, so the request would close a loop. It is ignored and a
    // stays a root.
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    auto& hidden = world.createObject("hidden");
    hidden.setActive(false);
    auto& item = world.createObject("item");
    item.setParent(&hidden);
    // The item's own flag is untouched; it is inactive in the hierarchy because its parent is.
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(item.activeInHierarchy());
}

}  // namespace
