// Where world points land on screen, what the view can see, and where the shadow map lies.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ViewMath.h"
#include "engine/render/ViewSetup.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// Normalised device coordinates of a world point seen by `camera`.
Vec3 onScreen(const engine::CameraSetup& camera, const Vec3& world) {
    const Vec4 clip = camera.viewProjection * Vec4(world, 1.0f);
    return Vec3(clip) / clip.w;
}

engine::CameraSetup cameraAt(const Vec3& position, const Vec3& eulerDegrees, float aspect = 1.0f) {
    engine::CameraSetup camera;
    camera.position = position;
    camera.rotation = engine::rotationFromEuler(eulerDegrees);
    camera.lens = {90.0f, 1.0f, 100.0f};
    camera.aimAt(aspect);
    return camera;
}

struct Sighting {
    const char* what;
    Vec3 cameraAngles;
    Vec3 point;
    Vec3 expected;  // normalised device coordinates
};

void PrintTo(const Sighting& s, std::ostream* out) {
    *out << s.what;
}

class Sightings : public testing::TestWithParam<Sighting> {};

// The camera stands at (0, 2, 0). With a 90 degree field of view, a point as far to the side
// as it is ahead lies on the screen's edge.
TEST_P(Sightings, LandWhereTheWorldsAxesSay) {
    const Sighting& s = GetParam();
    const auto camera = cameraAt({0.0f, 2.0f, 0.0f}, s.cameraAngles);
    const Vec3 ndc = onScreen(camera, s.point);
    EXPECT_NEAR(ndc.x, s.expected.x, 1e-4f);
    EXPECT_NEAR(ndc.y, s.expected.y, 1e-4f);
    EXPECT_NEAR(ndc.z, s.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sightings,
    testing::Values(
        Sighting{"ahead at the near plane", {0, 0, 0}, {0, 2, 1}, {0, 0, -1}},
        Sighting{"ahead at the far plane", {0, 0, 0}, {0, 2, 100}, {0, 0, 1}},
        Sighting{"right edge", {0, 0, 0}, {10, 2, 10}, {1, 0, 0.8181818f}},
        Sighting{"top edge", {0, 0, 0}, {0, 12, 10}, {0, 1, 0.8181818f}},
        Sighting{"yawed right, a point on +X is ahead", {0, 90, 0}, {10, 2, 0}, {0, 0, 0.8181818f}},
        Sighting{
            "pitched down, a point below is ahead", {90, 0, 0}, {0, -8, 0}, {0, 0, 0.8181818f}}));

TEST(Projection, WidensWithTheAspect) {
    const auto wide = cameraAt({0, 0, 0}, {0, 0, 0}, 2.0f);
    // Twice as wide: a point at 45 degrees to the right is halfway to the edge.
    EXPECT_NEAR(onScreen(wide, {10, 0, 10}).x, 0.5f, 1e-4f);
    EXPECT_NEAR(onScreen(wide, {0, 10, 10}).y, 1.0f, 1e-4f);
}

TEST(Projection, ALensWithAWidthToKeepWidensItsHeightOnANarrowScreen) {
    engine::CameraSetup camera;
    camera.lens = {60.0f, 1.0f, 100.0f, 90.0f};  // 90 degrees across at least
    const struct {
        float aspect;
        float vertical;
    } cases[] = {{2.0f, 60.0f},  // wide enough already
                 {1.0f, 90.0f},
                 {0.5f, 2.0f * glm::degrees(std::atan(2.0f))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect);
        engine::CameraSetup aimed = camera;
        aimed.aimAt(c.aspect);
        EXPECT_NEAR(aimed.lens.fieldOfView, c.vertical, 1e-3f);
        if (c.aspect < 1.5f) {  // a point 45 degrees to the right stays on the edge
            EXPECT_NEAR(onScreen(aimed, {10, 0, 10}).x, 1.0f, 1e-4f);
        }
    }
    camera.lens.minAcross = 0.0f;  // off: the vertical angle holds on every screen
    camera.aimAt(0.5f);
    EXPECT_FLOAT_EQ(camera.lens.fieldOfView, 60.0f);
}

TEST(Frustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    const auto camera = cameraAt({0, 0, 0}, {0, 0, 0});
    const engine::Frustum view(camera.viewProjection);
    const auto box = [](Vec3 centre) {
        return engine::WorldBox{centre - Vec3(0.5f), centre + Vec3(0.5f)};
    };
    EXPECT_TRUE(view.mayContain(box({0, 0, 10})));
    EXPECT_TRUE(view.mayContain(box({10.4f, 0, 10})));  // straddles the right edge
    EXPECT_FALSE(view.mayContain(box({0, 0, -5})));     // behind
    EXPECT_FALSE(view.mayContain(box({0, 0, 0.2f})));   // nearer than the near plane
    EXPECT_FALSE(view.mayContain(box({0, 0, 120})));    // beyond the far plane
    EXPECT_FALSE(view.mayContain(box({-12, 0, 10})));   // left of the view
    EXPECT_FALSE(view.mayContain(box({0, 13, 10})));    // above it
}

TEST(Frustum, MeetsWhatABoxPassesOnItsWay) {
    const auto camera = cameraAt({0, 0, 0}, {0, 0, 0});
    const engine::Frustum view(camera.viewProjection);
    const engine::WorldBox overhead{{-0.5f, 29.5f, 9.5f}, {0.5f, 30.5f, 10.5f}};
    EXPECT_FALSE(view.mayContain(overhead));
    EXPECT_TRUE(view.mayMeet(overhead, {0, -60, 0})) << "its shadow falls into the view";
    EXPECT_FALSE(view.mayMeet(overhead, {0, 60, 0})) << "away from the view";
    EXPECT_FALSE(view.mayMeet(overhead, {0, -10, 0})) << "not far enough";
    // Past the view on both ends: only the path between them is inside.
    const engine::WorldBox left{{-30.5f, -0.5f, 9.5f}, {-29.5f, 0.5f, 10.5f}};
    EXPECT_TRUE(view.mayMeet(left, {60, 0, 0}));
}

TEST(Frustum, BoxesTurnedObjectsAroundAllTheirCorners) {
    // A 4 x 2 x 2 box turned a quarter about Y becomes 2 x 2 x 4, moved to (10, 0, 0).
    engine::Mat4 model = glm::translate(engine::Mat4(1.0f), Vec3(10, 0, 0)) *
                         glm::mat4_cast(engine::rotationFromEuler({0, 90, 0}));
    const engine::WorldBox moved = engine::worldBox({-2, -1, -1}, {2, 1, 1}, model);
    EXPECT_NEAR(moved.lowest.x, 9.0f, 1e-5f);
    EXPECT_NEAR(moved.highest.x, 11.0f, 1e-5f);
    EXPECT_NEAR(moved.lowest.z, -2.0f, 1e-5f);
    EXPECT_NEAR(moved.highest.z, 2.0f, 1e-5f);
}

TEST(ShadowFit, CoversTheShadowedViewAndCastersTowardTheSun) {
    const auto camera = cameraAt({40, 4, -14}, {12, 0, 0}, 16.0f / 9.0f);
    const Vec3 sun = glm::normalize(Vec3(0.3f, -0.8f, 0.5f));
    const engine::ShadowFitSettings settings{60.0f, 40.0f, 2048};
    const engine::ShadowFit fit = engine::fitShadow(camera, 16.0f / 9.0f, sun, settings);
    const auto inMap = [&fit](const Vec3& world) {
        const Vec4 clip = fit.viewProjection * Vec4(world, 1.0f);
        const Vec3 p = Vec3(clip) / clip.w;
        return std::abs(p.x) <= 1.0f && std::abs(p.y) <= 1.0f && std::abs(p.z) <= 1.0f;
    };
    // Points on the ground the camera sees within the shadow distance.
    for (float ahead : {2.0f, 20.0f, 45.0f}) {
        for (float side : {-0.9f, 0.0f, 0.9f}) {
            const Vec3 local{side * ahead * 0.5f, -ahead * 0.1f, ahead};
            const Vec3 seen = camera.position + camera.rotation * local;
            EXPECT_TRUE(inMap(seen)) << ahead << " " << side;
            // A caster standing up to the reach toward the sun still lands in the map.
            EXPECT_TRUE(inMap(seen - sun * 35.0f)) << ahead << " " << side;
        }
    }
    // The map spans at least the shadowed distance.
    EXPECT_GE(fit.texelMetres * static_cast<float>(settings.mapSize), settings.distance);
}

TEST(ShadowFit, MovesInWholeTexelsSoShadowEdgesStandStill) {
    const Vec3 sun = glm::normalize(Vec3(0.3f, -0.8f, 0.5f));
    const engine::ShadowFitSettings settings;
    const auto texelOffset = [&](float x) {
        const auto camera = cameraAt({x, 4, 0}, {12, 0, 0});
        const engine::ShadowFit fit = engine::fitShadow(camera, 1.0f, sun, settings);
        // Where a fixed world point lands, in texels.
        const Vec4 clip = fit.viewProjection * Vec4(3, 0, 20, 1);
        return Vec3(clip) * (0.5f * static_cast<float>(settings.mapSize));
    };
    const auto fraction = [](float texels) { return texels - std::round(texels); };
    const Vec3 still = texelOffset(0.0f);
    for (float x : {0.013f, 0.37f, 5.2f}) {
        // The map's texel grid keeps its place in the world: a fixed point stays at the same
        // fraction of a texel however far the camera moved.
        const Vec3 moved = texelOffset(x);
        EXPECT_NEAR(fraction(moved.x), fraction(still.x), 0.02f) << x;
        EXPECT_NEAR(fraction(moved.y), fraction(still.y), 0.02f) << x;
    }
}

}  // namespace
