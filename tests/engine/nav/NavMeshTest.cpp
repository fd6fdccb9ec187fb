// The navigation mesh: which ground it is built from, when it is built again, what agents do
// without one, the point queries, and the components in scene files.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "tests/engine/nav/NavWorld.h"

namespace {

using engine::NavAgent;
using engine::Vec3;
using nav_testing::kFrame;
using nav_testing::NavWorld;
using nav_testing::RaceTrack;

// Counts lines, not occurrences, and at every level, so a test can ask for exactly one report or
// for none.
int countContaining(const engine::LogCapture& log, std::string_view fragment) {
    int found = 0;
    for (const auto& line : log.lines()) {
        if (line.text.find(fragment) != std::string::npos) ++found;
    }
    return found;
}

// --- building and building again ----------------------------------------------------------------

TEST(NavMeshBuild, SecondBuildGivesTheSameMeshAndAgentsRunOnAcrossIt) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(10.0f);
    const Vec3 goal = w.track.centre(200.0f);
    ASSERT_TRUE(horse.setDestination(goal));
    w.runUntil([] { return false; }, 60);
    const int polygons = w.navigation.polygonCount();
    ASSERT_GT(polygons, 0);
    const float speed = glm::length(horse.velocity());
    const Vec3 before = horse.transform().position();

    // Building again while the horse is running must not disturb it. The position may differ by
    // one frame of travel plus 5 cm, and the speed has to hold, which rules out an agent that was
    // placed afresh at rest.
    w.navigation.rebuild();
    EXPECT_EQ(w.navigation.polygonCount(), polygons);
    w.world.runFrame(kFrame);
    EXPECT_TRUE(horse.isOnMesh());
    EXPECT_LT(glm::distance(horse.transform().position(), before), horse.speed * kFrame + 0.05f);
    EXPECT_GT(glm::length(horse.velocity()), 0.9f * speed);
    const int frames = w.runUntil(
        [&] { return glm::distance(horse.transform().position(), goal) < 2.0f; }, 60 * 30);
    EXPECT_LT(frames, 60 * 30);
}

TEST(NavMeshBuild, WithoutAnySurfaceAgentsStayPutAfterOneWarning) {
    NavWorld w;
    engine::LogCapture log(w.world.log());
    NavAgent& horse = w.addHorse(10.0f);
    const Vec3 start = horse.transform().position();
    // No track was added to this world: the track object is only asked for coordinates. The
    // destination is accepted all the same, although there is no mesh to check it against.
    EXPECT_TRUE(horse.setDestination(w.track.centre(100.0f)));
    w.runUntil([] { return false; }, 60, [&] { ASSERT_FALSE(horse.isOnMesh()); });

    EXPECT_EQ(horse.transform().position(), start);
    EXPECT_EQ(horse.velocity(), Vec3(0.0f));
    EXPECT_FALSE(w.navigation.hasMesh());
    EXPECT_FALSE(w.navigation.isOnMesh(start, 5.0f));
    // The single line has to cover 60 frames, the hasMesh call and the point query together.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("no live NavSurface"), std::string::npos);
}

TEST(NavMeshBuild, FollowsSurfacesSwitchedOnAndOffAroundTheAgents) {
    NavWorld w;
    engine::LogCapture log(w.world.log());
    // As in a scene file that lists the horse before the track: no build until both are there.
    NavAgent& horse = w.addHorse(10.0f);
    ASSERT_TRUE(horse.setDestination(w.track.centre(100.0f)));
    engine::NavSurface& ground = *w.addTrack().find<engine::NavSurface>();
    w.runUntil([] { return false; }, 30);
    EXPECT_TRUE(horse.isOnMesh());
    EXPECT_GT(glm::length(horse.velocity()), 1.0f);
    // Only a setDestination call came between adding the horse and adding the track, so that call
    // must not set off a build that finds no surface.
    EXPECT_EQ(countContaining(log, "NavSurface"), 0);

    ground.setEnabled(false);
    w.world.runFrame(kFrame);
    // Taken after one frame with the surface off, so that the comparison starts once the agent has
    // lost its mesh.
    const Vec3 stranded = horse.transform().position();
    w.runUntil([] { return false; }, 30);
    EXPECT_FALSE(horse.isOnMesh());
    EXPECT_EQ(horse.transform().position(), stranded);
    EXPECT_EQ(countContaining(log, "no live NavSurface"), 1);

    ground.setEnabled(true);
    w.runUntil([] { return false; }, 30);
    EXPECT_TRUE(horse.isOnMesh());
    // The horse goes on without a new setDestination call, so its destination outlived the time
    // without a mesh.
    EXPECT_GT(glm::distance(horse.transform().position(), stranded), 1.0f);
}

TEST(NavMeshBuild, NavigationMadeAfterTheSceneTakesOverItsSurfacesAndAgents) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    const RaceTrack track;
    engine::SceneObject& ground = world.createObject("Track");
    ground.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(track.mesh());
    ground.add<engine::NavSurface>();
    engine::SceneObject& horse = world.createObject("Horse");
    horse.transform().setPosition(track.at(10.0f, 0.0f));
    {
        engine::LogCapture quiet(world.log());  // the agent's complaint about no service
        horse.add<NavAgent>();
    }

    // Created last, so it has to pick up a surface and an agent that already exist. Being declared
    // after the world, it is also destroyed before it.
    engine::Navigation navigation(world);
    NavAgent& agent = *horse.find<NavAgent>();
    ASSERT_TRUE(agent.setDestination(track.centre(60.0f)));
    for (int frame = 0; frame < 60; ++frame) world.runFrame(kFrame);
    EXPECT_TRUE(agent.isOnMesh());
    // It started at 10, so it has to have covered more than 2 m in the 60 frames.
    EXPECT_GT(RaceTrack::along(horse.transform().position()), 12.0f);
}

// --- the ground it is built from ----------------------------------------------------------------

struct GroundCase {
    const char* name;
    bool surfaceOnParent;  // else on the object that has the mesh
    bool includeChildren;
    bool meshActive;
    Vec3 parentScale;
    bool walkable;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class NavMeshGround : public testing::TestWithParam<GroundCase> {};

TEST_P(NavMeshGround, ComesFromTheSurfacesMeshesInWorldSpace) {
    const GroundCase& c = GetParam();
    NavWorld w;
    engine::SceneObject& stadium = w.world.createObject("Stadium");
    // Far from the origin, raised and turned by 30 degrees, so that a mesh built in the track's
    // own coordinates could not pass for one in world space.
    stadium.transform().setPosition({500.0f, 10.0f, -200.0f});
    stadium.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    stadium.transform().setLocalScale(c.parentScale);
    engine::SceneObject& track = w.world.createObject("Track", &stadium);
    track.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(w.track.mesh());
    track.setActive(c.meshActive);
    auto& surface = (c.surfaceOnParent ? stadium : track).add<engine::NavSurface>();
    surface.includeChildren = c.includeChildren;

    engine::LogCapture log(w.world.log());
    // No frame is run in this test, so the answer has to come from a mesh built on demand. The
    // capture is opened first so that a build that finds no ground is on record.
    EXPECT_EQ(w.navigation.hasMesh(), c.walkable);
    for (float along : {10.0f, 170.0f, 300.0f, 450.0f}) {
        const Vec3 inWorld = stadium.transform().transformPoint(w.track.centre(along));
        EXPECT_EQ(w.navigation.isOnMesh(inWorld, 0.3f), c.walkable) << "lap distance " << along;
    }
    EXPECT_FALSE(w.navigation.isOnMesh(w.track.centre(10.0f), 0.3f)) << "not in world space";
    // Six questions are put to the navigation here, yet missing ground is reported once.
    EXPECT_EQ(countContaining(log, "no live NavSurface"), c.walkable ? 0 : 1);
}

// The factors -1.5, 1 and 1.5 multiply to -2.25, and the negative sign is what turns the triangles
// over; heights keep their scale. An inactive child and a surface that ignores its children both
// leave nothing to build from, so both expect false.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, NavMeshGround,
    testing::Values(GroundCase{"OnTheMeshItself", false, false, true, Vec3(1.0f), true},
                    GroundCase{"AboveTheMeshWithChildren", true, true, true, Vec3(1.0f), true},
                    GroundCase{"AboveTheMeshWithoutChildren", true, false, true, Vec3(1.0f), false},
                    GroundCase{"InactiveChildLeftOut", true, true, false, Vec3(1.0f), false},
                    // A mirroring transform reverses the winding; the ground must still face up.
                    GroundCase{"MirroredAndScaled", true, true, true, Vec3(-1.5f, 1.0f, 1.5f),
                               true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NavMeshGround, MeshWithAnIndexPastItsPositionsIsLeftOutWithAnError) {
    NavWorld w;
    w.addTrack();
    engine::Mesh broken;
    broken.name = "bad ramp";
    broken.positions = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    // Three positions allow indices 0 to 2, so 7 points past the end. Only this mesh may be
    // dropped; the track has its own surface and must still be walkable.
    broken.indices = {0, 2, 7};
    engine::SceneObject& ramp = w.world.createObject("Ramp");
    ramp.add<engine::MeshShape>().mesh = std::make_shared<engine::Mesh>(broken);
    ramp.add<engine::NavSurface>();

    engine::LogCapture log(w.world.log());
    EXPECT_TRUE(w.navigation.isOnMesh(w.track.centre(10.0f), 0.3f));  // the rest still builds
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "'bad ramp' on 'Ramp'"));
}

// --- point queries ------------------------------------------------------------------------------

struct QueryCase {
    const char* name;
    float along;
    float offsetRight;
    float above;
    float maxDistance;
    bool found;
};

void PrintTo(const QueryCase& c, std::ostream* out) {
    *out << c.name;
}

class NavMeshQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(NavMeshQuery, FindsTheNearestPointWithinReach) {
    const QueryCase& c = GetParam();
    NavWorld w;
    w.addTrack();
    const Vec3 asked = w.track.at(c.along, c.offsetRight) + Vec3(0.0f, c.above, 0.0f);
    const std::optional<Vec3> nearest = w.navigation.nearestPoint(asked, c.maxDistance);
    // The yes or no query and the point query must agree for the same position and reach.
    EXPECT_EQ(w.navigation.isOnMesh(asked, c.maxDistance), c.found);
    ASSERT_EQ(nearest.has_value(), c.found);
    if (!nearest) return;
    EXPECT_LE(glm::distance(*nearest, asked), c.maxDistance);
    EXPECT_NEAR(nearest->y, w.track.groundUnder(*nearest), 0.45f);
    // The point must lie more than half a metre inside the track's edge, also when the position
    // asked about was outside it.
    EXPECT_LT(RaceTrack::offCentre(*nearest), RaceTrack::kHalfWidth - 0.5f);
}

// A height of 0.8 is asked with reaches of 1.0 and 0.5, which fall on either side of the limit. At
// offset 13 the position is off the mesh but 3.5 is enough to get back to it, while 0.2 is too
// short from the strip at 11.8.
INSTANTIATE_TEST_SUITE_P(
    Track, NavMeshQuery,
    testing::Values(QueryCase{"OnTheCentreLine", 60.0f, 0.0f, 0.1f, 0.3f, true},
                    QueryCase{"InTheBend", 200.0f, -6.0f, 0.1f, 0.3f, true},
                    QueryCase{"AboveTheGroundWithinReach", 60.0f, 0.0f, 0.8f, 1.0f, true},
                    QueryCase{"AboveTheGroundOutOfReach", 60.0f, 0.0f, 0.8f, 0.5f, false},
                    QueryCase{"BesideTheOuterRailWithinReach", 60.0f, 13.0f, 0.0f, 3.5f, true},
                    // The strip along the rails is where an agent's body, not its centre, goes.
                    QueryCase{"OnTheStripAlongTheRail", 60.0f, 11.8f, 0.0f, 0.2f, false},
                    QueryCase{"InTheInfield", 60.0f, -30.0f, 0.0f, 5.0f, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NavMeshQuery, MalformedQueryIsRefusedWithAnError) {
    NavWorld w;
    w.addTrack();
    engine::LogCapture log(w.world.log());
    // Malformed differs from out of reach: a NaN position or a negative reach also gives an empty
    // or false answer, but each one leaves its own line in the log.
    EXPECT_FALSE(w.navigation.nearestPoint(Vec3(NAN, 0.0f, 0.0f), 1.0f));
    EXPECT_FALSE(w.navigation.isOnMesh(w.track.centre(10.0f), -1.0f));
    EXPECT_EQ(countContaining(log, "no such query"), 2);
}

// --- scene files --------------------------------------------------------------------------------

TEST(NavComponents, SceneFilesSetTheirFields) {
    engine::ComponentRegistry registry;
    // The scene file names its components by type, so the types must be known to the registry
    // before the scene is loaded.
    engine::registerNavigationComponents(registry);
    testing_support::TestScenes scenes;
    scenes.write("paddock", R"({"objects": [
      {"name": "Ground", "components": [
         {"type": "NavSurface", "fields": {"includeChildren": true}}]},
      {"name": "Pony", "components": [
         {"type": "NavAgent", "fields": {"speed": 6, "acceleration": 3, "turningSpeed": 45,
                                          "radius": 0.6}}]}]})");
    engine::World world(scenes.settings(), registry);
    engine::Navigation navigation(world);
    ASSERT_TRUE(world.loadSceneNow("paddock"));

    EXPECT_TRUE(world.findObject("Ground")->find<engine::NavSurface>()->includeChildren);
    const NavAgent& pony = *world.findObject("Pony")->find<NavAgent>();
    // The file has whole numbers for speed, acceleration and turning speed, and they must arrive
    // in the float fields unchanged.
    EXPECT_FLOAT_EQ(pony.speed, 6.0f);
    EXPECT_FLOAT_EQ(pony.acceleration, 3.0f);
    EXPECT_FLOAT_EQ(pony.turningSpeed, 45.0f);
    EXPECT_FLOAT_EQ(pony.radius, 0.6f);
}

}  // namespace
