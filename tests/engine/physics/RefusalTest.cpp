// Colliders and bodies that cannot take part as set up: a clear error, nothing in the
// simulation, and the rest of the scene unharmed.

#include <gtest/gtest.h>

#include "engine/core/MeshShape.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using physics_test::PhysicsTestWorld;

// Each refusal case sets up one object wrongly, steps the world, then checks that an error was
// logged and that a ray from above does not find the object. The two tests after the table cover
// what follows a refusal: a collider joins the simulation once its setup is corrected, and a
// refused second body leaves the first one working. The mesh cases share this 2 m square at y 0,
// made of four positions and two triangles facing up, and each call returns a fresh mesh that a
// case may spoil without touching the others.
std::shared_ptr<engine::Mesh> floorMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "floor";
    mesh->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// The logged text is only a piece of the expected error, so the full wording may change around it.
struct RefusalCase {
    const char* name;
    // Sets up the object "part" at the origin, which a ray from above would otherwise hit.
    std::function<void(SceneObject& part)> setUp;
    const char* logged;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the same
// namespace as RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, AreLoggedAndTakeNoPart) {
    PhysicsTestWorld w;
    // Capturing starts before the setup, so the error counts whether it comes while components are
    // added or during the steps.
    engine::LogCapture log(w.world->log());
    SceneObject& part = w.object("part", Vec3(0));
    GetParam().setUp(part);
    w.steps(2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, GetParam().logged)) << GetParam().logged;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "'part'"));
    // Triggers are included so that a trigger mesh taking part by mistake would be hit. With the
    // default, the ray would skip it and the case would pass wrongly.
    const auto hit = w.rayDown(Vec3(0, 10, 0), engine::TriggerHits::Include);
    EXPECT_FALSE(hit && hit->collider->object().name() == "part");
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Setups, Refusals,
    testing::Values(RefusalCase{"MeshColliderWithoutAMesh",
                                [](SceneObject& part) { part.add<engine::MeshCollider>(); },
                                "needs a MeshShape"},
                    RefusalCase{"MeshWithAnIndexPastItsPositions",
                                [](SceneObject& part) {
                                    auto mesh = floorMesh();
                                    // The mesh has four positions, so 3 is the highest valid
                                    // index. This replaces the 3 of the second triangle with 9.
                                    mesh->indices[4] = 9;
                                    part.add<engine::MeshShape>().mesh = mesh;
                                    part.add<engine::MeshCollider>();
                                },
                                "index past its positions"},
                    RefusalCase{"TriggerMesh",
                                [](SceneObject& part) {
                                    part.add<engine::MeshShape>().mesh = floorMesh();
                                    part.add<engine::MeshCollider>().setTrigger(true);
                                },
                                "cannot be a trigger"},
                    RefusalCase{"MeshOnADynamicBody",
                                [](SceneObject& part) {
                                    part.add<engine::MeshShape>().mesh = floorMesh();
                                    part.add<engine::MeshCollider>();
                                    // A new body is dynamic unless set kinematic, which is what
                                    // the mesh is refused for. Gravity is off so the part stays at
                                    // the origin.
                                    part.add<engine::RigidBody>().setUseGravity(false);
                                },
                                "cannot move with a dynamic body"},
                    RefusalCase{"BoxWithAFlatEdge",
                                [](SceneObject& part) {
                                    // One zero edge is enough for a refusal, though the other two
                                    // are fine.
                                    part.add<engine::BoxCollider>().setSize(Vec3(1, 0, 1));
                                },
                                "every edge above 0"},
                    RefusalCase{"BoxUnderAZeroScale",
                                [](SceneObject& part) {
                                    // The collider's own size is left alone here. The zero comes
                                    // from the object's scale, so the check has to apply to the
                                    // scaled box.
                                    part.transform().setLocalScale(Vec3(1, 1, 0));
                                    part.add<engine::BoxCollider>();
                                },
                                "every edge above 0"}),
    [](const auto& test) { return std::string(test.param.name); });

// The same components are corrected in place, without being removed and added again, and must be
// picked up by the next step. The crate stands at x 5, clear of the platform's edge at x 1, so
// each ray tests one object.
TEST(RefusalsLifted, AMeshTakesPartOnceItsBodyIsKinematicAndABoxOnceItHasSize) {
    PhysicsTestWorld w;
    SceneObject& platform = w.object("platform", Vec3(0));
    platform.add<engine::MeshShape>().mesh = floorMesh();
    platform.add<engine::MeshCollider>();
    auto& body = platform.add<engine::RigidBody>();
    body.setUseGravity(false);
    SceneObject& crate = w.object("crate", Vec3(5, 0, 0));
    auto& box = crate.add<engine::BoxCollider>();
    box.setSize(Vec3(0));
    w.steps(1);
    // Both misses are needed first. Without them the hits at the end would not show that anything
    // had been refused.
    EXPECT_FALSE(w.rayDown(Vec3(0, 10, 0)));
    EXPECT_FALSE(w.rayDown(Vec3(5, 10, 0)));
    body.setKinematic(true);
    box.setSize(Vec3(1));
    w.steps(1);
    EXPECT_TRUE(w.rayDown(Vec3(0, 10, 0)));
    EXPECT_TRUE(w.rayDown(Vec3(5, 10, 0)));
}

TEST(RefusalsLifted, ASecondBodyOnAnObjectIsRefusedAndTheFirstStillWorks) {
    PhysicsTestWorld w;
    engine::LogCapture log(w.world->log());
    SceneObject& piece = w.object("piece", Vec3(0, 5, 0));
    piece.add<engine::BoxCollider>();
    piece.add<engine::RigidBody>();
    // Gravity is turned off on the second body only, so the fall below tells the two apart: had
    // this one taken over, the piece would hang at y 5.
    piece.add<engine::RigidBody>().setUseGravity(false);
    // No step has run yet, so the refusal has to be logged when the component is added.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "second RigidBody"));
    w.steps(10);
    // Ten steps make 0.2 s, a fall of about 0.2 m.
    EXPECT_LT(piece.transform().position().y, 5.0f);  // the first body, with gravity
}

}  // namespace
