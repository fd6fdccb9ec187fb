// What a frame is drawn with: the camera, sun and air chosen from the world, and the shapes that
// survive culling.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/CameraLens.h"
#include "engine/render/Sunlight.h"
#include "engine/render/detail/FramePlan.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Vec3;

// Builds small worlds and checks the plan that FramePlanner makes of them: the chosen camera, sun
// and air, and the shapes put into the lit runs, the shadow run and the see-through list. Tests
// set up objects, often through camera() and box(), then call plan(), which plans the world as it
// is at that moment. The members rely on their declared order: the world takes the registry and
// the scene settings, and the planner takes the world's log.
class FramePlanTest : public testing::Test {
protected:
    FramePlanTest() : world_(scenes_.settings(), registry_) {}

    engine::SceneObject& camera(const std::string& tag, Vec3 at) {
        auto& object = world_.createObject("Camera");
        object.setTag(tag);
        object.transform().setPosition(at);
        return object;
    }
    // The shape is one triangle reaching 1 m around `at`, so expected positions are `at` plus or
    // minus 1. The mesh is made anew on each call, so no two boxes share one.
    engine::MeshShape& box(const std::string& name, Vec3 at) {
        auto& object = world_.createObject(name);
        object.transform().setPosition(at);
        auto& shape = object.add<engine::MeshShape>();
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
        mesh->indices = {0, 2, 1};
        shape.mesh = mesh;
        return shape;
    }
    // Hands out a reference, so a value that has to outlast the next call is copied, as `fallback`
    // is in the sun test.
    const engine::render_detail::FramePlan& plan() {
        return planner_.plan(world_, 1.0f, engine::ShadowFitSettings{});
    }

    engine::ComponentRegistry registry_;
    testing_support::TestScenes scenes_;
    engine::World world_;
    engine::render_detail::FramePlanner planner_{world_.log()};
};

TEST_F(FramePlanTest, LooksThroughTheMainCameraElseTheFirstLiveLens) {
    EXPECT_FALSE(plan().camera);

    auto& spare = camera("Untagged", {0, 0, -50});
    auto& spareLens = spare.add<engine::CameraLens>();
    spareLens.fieldOfView = 30.0f;
    ASSERT_TRUE(plan().camera);
    EXPECT_EQ(plan().camera->position, Vec3(0, 0, -50));
    EXPECT_EQ(plan().camera->lens.fieldOfView, 30.0f);

    // The tagged camera wins even without a lens of its own; it then has the default lens.
    auto& main = camera("MainCamera", {5, 2, 0});
    EXPECT_EQ(plan().camera->position, Vec3(5, 2, 0));
    // The default angle, not the spare lens's 30: the main camera borrows nothing from it.
    EXPECT_EQ(plan().camera->lens.fieldOfView, engine::LensSettings{}.fieldOfView);
    main.setActive(false);
    EXPECT_EQ(plan().camera->position, Vec3(0, 0, -50));
    spareLens.setEnabled(false);
    EXPECT_FALSE(plan().camera);
}

TEST_F(FramePlanTest, LensesBringBadDesignerValuesBackIntoRange) {
    auto& lens = camera("MainCamera", {}).add<engine::CameraLens>();
    lens.fieldOfView = 0.0f;
    lens.nearPlane = -1.0f;
    // Comparisons of order with NaN are false, so a plain range check can let it through; the last
    // EXPECT_GT below would fail on it too.
    lens.farPlane = std::nanf("");
    const engine::LensSettings used = plan().camera->lens;
    EXPECT_GE(used.fieldOfView, 1.0f);
    EXPECT_GT(used.nearPlane, 0.0f);
    EXPECT_GT(used.farPlane, used.nearPlane);
}

TEST_F(FramePlanTest, TheSunShinesAlongItsObjectsForwardAxis) {
    camera("MainCamera", {});
    const Vec3 fallback = plan().sun.travel;
    EXPECT_LT(fallback.y, -0.5f);  // a default sun shines down
    auto& sunObject = world_.createObject("Sun");
    // A turn of 90 degrees about x takes forward, +Z, to straight down, so travel.y is -1 up to
    // rounding.
    sunObject.transform().setEulerAngles({90, 0, 0});
    auto& sun = sunObject.add<engine::Sunlight>();
    sun.color = {1, 0.5f, 0, 1};
    sun.intensity = 2.0f;
    sun.castsShadows = false;
    const engine::SunSetup used = plan().sun;
    EXPECT_NEAR(used.travel.y, -1.0f, 1e-5f);
    // Colour times intensity, (1, 0.5, 0) x 2; alpha has no part in it.
    EXPECT_EQ(used.light, Vec3(2, 1, 0));
    EXPECT_FALSE(used.shadows);

    auto& air = world_.createObject("Air").add<engine::Atmosphere>();
    air.fogStart = 7.0f;
    EXPECT_EQ(plan().air.fogStart, 7.0f);
}

TEST_F(FramePlanTest, DrawsWhatIsInViewAndCullsTheRest) {
    camera("MainCamera", {0, 0, 0});  // looking along +Z
    // Without shadows, a shape out of view has no reason to be kept as a caster.
    world_.createObject("Sun").add<engine::Sunlight>().castsShadows = false;
    box("ahead", {0, 0, 10});
    box("behind", {0, 0, -10});
    box("far to the side", {500, 0, 10});
    auto& hidden = box("switched off", {0, 0, 12});
    hidden.setEnabled(false);
    auto& inactive = box("inactive", {0, 0, 14});
    inactive.object().setActive(false);
    const auto& p = plan();
    EXPECT_EQ(p.shapesDrawn, 1u);
    // These are the ones behind and to the side; the disabled and the inactive shape count neither
    // as drawn nor as culled.
    EXPECT_EQ(p.shapesCulled, 2u);
    ASSERT_EQ(p.batch.runs().size(), 1u);
    // Vertices are stored in world space: the corner (-1, -1, 0) moved by (0, 0, 10).
    EXPECT_EQ(p.batch.vertices().front().position, Vec3(-1, -1, 10));
}

TEST_F(FramePlanTest, CastersOutOfViewGoOnlyIntoTheShadowMapAndFarShapesOnlyIntoTheView) {
    camera("MainCamera", {0, 0, 0});  // looking along +Z
    auto& sun = world_.createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});  // straight down
    sun.add<engine::Sunlight>();
    box("ahead", {0, 0, 10});                // both
    box("overhead", {0, 30, 10});            // out of view, its shadow falls into it
    box("beyond the shadows", {0, 0, 200});  // in view, past the shadowed 50 m
    box("far behind", {0, 0, -80});          // neither
    const auto& p = plan();
    // A shape in both runs counts once: "ahead", "overhead" and "beyond the shadows" make three.
    EXPECT_EQ(p.shapesDrawn, 3u);
    EXPECT_EQ(p.shapesCulled, 1u);
    ASSERT_EQ(p.batch.runs().size(), 1u);
    EXPECT_EQ(p.batch.runs()[0].indexCount, 2u * 3u);
    EXPECT_EQ(p.batch.shadowRun().indexCount, 2u * 3u);
    // The shadow run indexes "ahead" and "overhead", after the lit run.
    const auto& v = p.batch.vertices();
    const auto& i = p.batch.indices();
    const uint32_t shadowFirst = p.batch.shadowRun().firstIndex;
    // The lit run takes indices 0 to 5, "ahead" then "beyond the shadows"; the shadow run takes 6
    // to 11. So index 9 starts the overhead triangle, whose first corner is at y = 30 - 1 = 29,
    // and index 3 starts the one at z = 200.
    EXPECT_EQ(shadowFirst, 6u);
    EXPECT_EQ(v[i[shadowFirst]].position.z, 10.0f);
    EXPECT_EQ(v[i[shadowFirst + 3]].position.y, 29.0f);
    EXPECT_EQ(v[i[3]].position.z, 200.0f);
}

TEST_F(FramePlanTest, SeeThroughShapesAreDrawnApartFromTheSolidsFarthestFirst) {
    camera("MainCamera", {0, 0, 0});  // looking along +Z
    world_.createObject("Sun").add<engine::Sunlight>().castsShadows = false;
    box("solid", {0, 0, 10});
    box("near pane", {0, 0, 5}).opacity = 0.5f;
    box("far pane", {0, 0, 20}).opacity = 0.4f;
    box("unseen", {0, 0, 8}).opacity = 0.0f;
    box("pane behind", {0, 0, -10}).opacity = 0.5f;
    const auto& p = plan();
    EXPECT_EQ(p.shapesDrawn, 3u);
    EXPECT_EQ(p.shapesCulled, 2u) << "the pane behind, and the unseen shape that casts nothing";
    ASSERT_EQ(p.batch.runs().size(), 1u);
    EXPECT_EQ(p.batch.runs()[0].indexCount, 3u) << "only the solid shape is merged";
    ASSERT_EQ(p.seeThrough.size(), 2u);
    // The near pane was added first, so this order comes from sorting: blending needs what lies
    // behind to be drawn already.
    EXPECT_EQ(p.seeThrough[0].opacity, 0.4f);
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(p.seeThrough[0].surface.model[3].z, 20.0f);
    EXPECT_EQ(p.seeThrough[1].opacity, 0.5f);
    EXPECT_EQ(p.seeThrough[1].surface.model[3].z, 5.0f);
}

TEST_F(FramePlanTest, ABrokenMeshIsReportedOnceAndNeverDrawn) {
    camera("MainCamera", {});
    auto& shape = box("broken", {0, 0, 10});
    auto mesh = std::make_shared<engine::Mesh>(*shape.mesh);
    // Three positions allow indices 0 to 2, so 7 points past the end.
    mesh->indices = {0, 1, 7};
    shape.mesh = mesh;
    engine::LogCapture log(world_.log());
    EXPECT_EQ(plan().shapesDrawn, 0u);
    // The second plan must refuse the mesh again without adding a second log line.
    EXPECT_EQ(plan().shapesDrawn, 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "'broken' is not drawn"));
}

}  // namespace
