// When colliders and bodies take part: while enabled on an active object, posed from their
// transforms, and gone with their scene, leaving nothing behind in the simulation.

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using physics_test::Kind;
using physics_test::PhysicsTestWorld;

// What a downward ray at x finds first: the object's name, or "" for a miss.
std::string hitBelow(PhysicsTestWorld& w, float x) {
    const auto hit = w.rayDown(Vec3(x, 10, 0));
    return hit ? hit->collider->object().name() : "";
}

struct PartCase {
    const char* name;
    // Acts on a static box "post" (the child of "fence") that a ray from above finds.
    std::function<void(SceneObject& fence, SceneObject& post)> act;
    std::function<void(SceneObject& fence, SceneObject& post)> undo;  // null: none
};

void PrintTo(const PartCase& c, std::ostream* out) {
    *out << c.name;
}

class TakingPart : public testing::TestWithParam<PartCase> {};

TEST_P(TakingPart, OnlyWhileEnabledOnAnActiveObject) {
    PhysicsTestWorld w;
    SceneObject& fence = w.object("fence", Vec3(0));
    SceneObject& post = w.object("post", Vec3(0), &fence);
    post.add<engine::BoxCollider>();
    w.steps(1);
    ASSERT_EQ(hitBelow(w, 0), "post");
    GetParam().act(fence, post);
    w.steps(1);
    EXPECT_EQ(hitBelow(w, 0), "");
    EXPECT_EQ(w.physics->simulatedObjectCount(), 0u);
    if (GetParam().undo) {
        GetParam().undo(fence, post);
        w.steps(1);
        EXPECT_EQ(hitBelow(w, 0), "post");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, TakingPart,
    testing::Values(PartCase{"ColliderDisabled",
                             [](SceneObject&, SceneObject& post) {
                                 post.find<engine::BoxCollider>()->setEnabled(false);
                             },
                             [](SceneObject&, SceneObject& post) {
                                 post.find<engine::BoxCollider>()->setEnabled(true);
                             }},
                    PartCase{"ObjectDeactivated",
                             [](SceneObject&, SceneObject& post) { post.setActive(false); },
                             [](SceneObject&, SceneObject& post) { post.setActive(true); }},
                    PartCase{"ParentDeactivated",
                             [](SceneObject& fence, SceneObject&) { fence.setActive(false); },
                             [](SceneObject& fence, SceneObject&) { fence.setActive(true); }},
                    PartCase{"ColliderDestroyed",
                             [](SceneObject&, SceneObject& post) {
                                 post.find<engine::BoxCollider>()->destroy();
                             },
                             nullptr},
                    PartCase{"ParentDestroyed",
                             [](SceneObject& fence, SceneObject&) { fence.destroy(); }, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Poses, StaticCollidersFollowMovesAndNewParentsBetweenSteps) {
    PhysicsTestWorld w;
    SceneObject& post = w.box("post", Vec3(0), Kind::Static, false);
    SceneObject& cart = w.object("cart", Vec3(10, 0, 0));
    w.steps(1);
    post.transform().setPosition(Vec3(3, 0, 0));
    w.steps(1);
    EXPECT_EQ(hitBelow(w, 0), "");
    EXPECT_EQ(hitBelow(w, 3), "post");
    post.setParent(&cart, false);  // keeps its local place: now at x 13
    w.steps(1);
    EXPECT_EQ(hitBelow(w, 13), "post");
    cart.transform().setLocalScale(Vec3(4, 1, 1));  // under a wide parent, a wide box at x 22
    w.steps(1);
    EXPECT_EQ(hitBelow(w, 22 + 1.9f), "post");
}

TEST(Poses, CollidersGoStaticWhenTheirBodyGoesAndJoinABodyAddedLater) {
    PhysicsTestWorld w;
    SceneObject& cart = w.box("cart", Vec3(0, 5, 0), Kind::Dynamic, false);
    SceneObject& wheel = w.object("wheel", Vec3(2, 5, 0), &cart);
    wheel.add<engine::SphereCollider>();
    auto* body = cart.find<engine::RigidBody>();
    EXPECT_EQ(wheel.find<engine::SphereCollider>()->attachedBody(), body);
    w.steps(1);
    EXPECT_EQ(w.physics->simulatedObjectCount(), 1u);  // one body for both colliders

    body->destroy();
    w.steps(2);
    EXPECT_EQ(w.physics->simulatedObjectCount(), 2u);  // two static colliders
    EXPECT_EQ(wheel.find<engine::SphereCollider>()->attachedBody(), nullptr);
    EXPECT_EQ(hitBelow(w, 2), "wheel");

    cart.add<engine::RigidBody>().setUseGravity(true);
    w.steps(25);
    EXPECT_LT(wheel.transform().position().y, 4.0f);  // the wheel falls with its new body
}

TEST(Lifetime, ASceneUnloadLeavesNothingButWhatIsKept) {
    PhysicsTestWorld w;
    w.box("kept", Vec3(5, 0, 0), Kind::Static, false).keepAcrossLoads();
    w.box("horse", Vec3(0), Kind::Kinematic, true);
    w.box("gate", Vec3(0), Kind::Static, true);
    w.box("piece", Vec3(0, 3, 0), Kind::Dynamic, false);
    w.steps(2);
    // The kept box, the horse's body and trigger, the gate, the piece.
    ASSERT_EQ(w.physics->simulatedObjectCount(), 5u);
    ASSERT_TRUE(w.world->loadSceneNow("empty"));
    EXPECT_EQ(w.physics->simulatedObjectCount(), 1u);
    w.steps(2);
    EXPECT_EQ(hitBelow(w, 5), "kept");
    EXPECT_EQ(hitBelow(w, 0), "");
}

TEST(Lifetime, APhysicsWorldAdoptsWhatIsLiveAndMayEndBeforeTheObjects) {
    PhysicsTestWorld w(false);
    SceneObject& piece = w.box("piece", Vec3(0, 3, 0), Kind::Dynamic, false);
    piece.find<engine::RigidBody>()->setUseGravity(true);
    w.physics = std::make_unique<engine::PhysicsWorld>(*w.world);
    w.steps(10);
    EXPECT_LT(piece.transform().position().y, 3.0f);
    w.physics.reset();
    // The objects outlive the physics world: deactivating and destroying them touches nothing.
    piece.setActive(false);
    piece.destroy();
    w.steps(1);
    EXPECT_EQ(w.world->objectCount(), 0u);
}

}  // namespace
