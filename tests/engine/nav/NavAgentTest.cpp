// Navigation agents on the race track: following routes round the bends, keeping to their
// speed, acceleration and turning limits, keeping apart in a pack, handing over to physics for a
// jump, long frames, a frozen clock and bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/nav/NavWorld.h"

namespace {

using engine::NavAgent;
using engine::Vec3;
using nav_testing::kFrame;
using nav_testing::NavWorld;
using nav_testing::RaceTrack;

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float horizontal(const Vec3& v) {
    return std::hypot(v.x, v.z);
}

// Keeps lines at Warning or a higher level, in the order they were logged. Milder lines are
// dropped, so an empty result means no complaint, not an empty log.
std::vector<std::string> warningsIn(const engine::LogCapture& log) {
    std::vector<std::string> found;
    for (const auto& line : log.lines()) {
        if (line.level >= engine::LogLevel::Warning) found.push_back(line.text);
    }
    return found;
}

// Heading in degrees, measured from +z toward +x: forward (0, 0, 1) gives 0 and (1, 0, 0) gives
// 90. It comes from the forward vector, so a lean about that axis leaves it unchanged.
float yawOf(const engine::Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Signed shortest turn, from -180 to 180 degrees. From 170 to -170 the plain difference is -340,
// and the remainder by 360 makes it 20, so passing the seam at 180 does not look like nearly a
// full turn.
float yawBetween(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

// On the mesh, standing on the ground, its body within the track (half its radius of slack
// for the mesh following the curved edges in straight pieces). The mesh lies up to two voxels
// above the ground it was sampled from.
void expectOnTrack(NavWorld& w, const NavAgent& agent) {
    const Vec3 p = agent.transform().position();
    // A failed ASSERT returns from this helper only, not from the test that called it. A test that
    // must stop has to ask HasFatalFailure itself, as the route test does.
    ASSERT_TRUE(agent.isOnMesh()) << agent.object().name();
    ASSERT_LT(RaceTrack::offCentre(p), RaceTrack::kHalfWidth - 0.5f * agent.radius)
        << agent.object().name() << " at lap distance " << RaceTrack::along(p);
    ASSERT_NEAR(p.y, w.track.groundUnder(p), 2.0f * w.navigation.settings().cellHeight + 0.05f)
        << agent.object().name();
}

// --- routes -------------------------------------------------------------------------------------

struct RouteCase {
    const char* name;
    std::vector<float> waypoints;  // lap distances, visited in order
    float start;
};

void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

// Steps from the first point by the spacing and includes the end if a step lands on it: 25 from 25
// to 100 gives 25, 50, 75, 100. The spacing must be positive, or the loop would not end.
std::vector<float> everyMetres(float spacing, float from, float to) {
    std::vector<float> points;
    for (float s = from; s <= to; s += spacing) points.push_back(s);
    return points;
}

class NavAgentRoutes : public testing::TestWithParam<RouteCase> {};

// The horse gets its next waypoint while still up to 3 m short of the current one, so the
// destination is replaced on the move. The track check runs along the whole way, so cutting a bend
// fails even if the waypoint is reached.
TEST_P(NavAgentRoutes, ReachTheFarSideOfTheLapWithoutLeavingTheTrack) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(GetParam().start, 3.0f);
    for (float along : GetParam().waypoints) {
        const Vec3 target = w.track.centre(along);
        ASSERT_TRUE(horse.setDestination(target));
        // The result is a frame count, and one that equals the limit is read as not having
        // arrived. The 1800 frames are allowed for each waypoint, not for the whole route.
        const int frames =
            w.runUntil([&] { return glm::distance(horse.transform().position(), target) < 3.0f; },
                       60 * 30, [&] { expectOnTrack(w, horse); });
        ASSERT_LT(frames, 60 * 30) << "stuck on the way to lap distance " << along;
        // Assertions inside the callback cannot end this test, so a horse found off the track is
        // caught here before it is sent further.
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Track, NavAgentRoutes,
    testing::Values(RouteCase{"RoutePointsRoundTheWholeLap",
                              everyMetres(25.0f, 25.0f, RaceTrack::lapLength() - 5.0f), 5.0f},
                    // One request far ahead: the path runs through the whole bend at once.
                    RouteCase{
                        "OneDestinationAcrossTheLap", {RaceTrack::lapLength() * 0.42f}, 10.0f}),
    [](const auto& test) { return std::string(test.param.name); });

// --- limits of motion ---------------------------------------------------------------------------

TEST(NavAgentMotion, KeepsToItsSpeedAndAccelerationAsTheyChange) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(5.0f);
    horse.speed = 10.0f;
    horse.acceleration = 5.0f;
    ASSERT_TRUE(horse.setDestination(w.track.centre(145.0f)));

    Vec3 lastVelocity = horse.velocity();
    Vec3 lastPosition = horse.transform().position();
    auto checkFrame = [&] {
        // Never above the top speed, except while braking down to a lowered one.
        const float cap = std::max(horse.speed, glm::length(lastVelocity)) + 1e-3f;
        const Vec3 v = horse.velocity();
        EXPECT_LE(glm::length(v), cap);
        // The limit is on the length of the difference between the two velocities, not on the
        // change in speed, so turning the velocity costs acceleration just as gaining speed does.
        EXPECT_LE(glm::length(v - lastVelocity), horse.acceleration * kFrame + 1e-3f);
        const Vec3 p = horse.transform().position();
        EXPECT_LE(horizontal(p - lastPosition), cap * kFrame);
        lastVelocity = v;
        lastPosition = p;
    };
    // A condition that stays false makes runUntil use up its whole frame count, here 180 frames.
    w.runUntil([] { return false; }, 60 * 3, checkFrame);
    EXPECT_NEAR(glm::length(horse.velocity()), 10.0f, 0.5f);  // 2 s to get there at 5 m/s²

    // From 10 to 4 m/s at 5 m/s² takes 1.2 s of the 2 s run. Meanwhile the cap follows the last
    // velocity down from about 10 to 4, so any gain in speed on the way would fail.
    horse.speed = 4.0f;  // the throttle eases off
    w.runUntil([] { return false; }, 60 * 2, checkFrame);
    EXPECT_NEAR(glm::length(horse.velocity()), 4.0f, 0.3f);
}

TEST(NavAgentMotion, TurnsItsYawTowardItsMotionNoFasterThanItsTurningSpeed) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(20.0f);
    // At 90 degrees a second the half turn from facing backwards takes about 2 s, which leaves
    // about 1 s of the run for the yaw to settle on the direction of motion.
    horse.turningSpeed = 90.0f;
    engine::Transform& body = horse.transform();
    body.setEulerAngles({0.0f, 180.0f, 10.0f});  // facing backwards, leaning
    ASSERT_TRUE(horse.setDestination(w.track.centre(120.0f)));

    float lastYaw = yawOf(body);
    // The body starts at the 180 degree seam, where the raw angle can flip between 180 and -180
    // from one frame to the next, so the step is measured through yawBetween.
    w.runUntil([] { return false; }, 60 * 3,
               [&] {
                   EXPECT_LE(std::abs(yawBetween(lastYaw, yawOf(body))), 90.0f * kFrame + 1e-2f);
                   lastYaw = yawOf(body);
               });
    const Vec3 v = horse.velocity();
    EXPECT_NEAR(yawBetween(yawOf(body), glm::degrees(std::atan2(v.x, v.z))), 0.0f, 3.0f);
    EXPECT_NEAR(body.eulerAngles().z, 10.0f, 0.01f);  // the lean is not the agent's business
}

// --- a pack -------------------------------------------------------------------------------------

TEST(NavAgentPack, EightHorsesSentToOnePointNeverRunThroughEachOther) {
    NavWorld w;
    w.addTrack();
    std::vector<NavAgent*> pack;
    for (int i = 0; i < 8; ++i) {
        // The horses start side by side at one lap distance, at offsets -8.75, -6.25 and so on up
        // to 8.75, so neighbours are 2.5 m apart from centre to centre.
        pack.push_back(&w.addHorse(10.0f, -8.75f + 2.5f * static_cast<float>(i)));
    }
    const Vec3 goal = w.track.centre(RaceTrack::lapLength() * 0.3f);
    for (NavAgent* horse : pack) ASSERT_TRUE(horse->setDestination(goal));

    float closest = 1e9f;
    // The run has no early end, so the crush round the goal is measured as well as the way there.
    // Starting j at i + 1 visits each of the 28 pairs once per frame.
    w.runUntil([] { return false; }, 60 * 20,
               [&] {
                   for (size_t i = 0; i < pack.size(); ++i) {
                       expectOnTrack(w, *pack[i]);
                       for (size_t j = i + 1; j < pack.size(); ++j) {
                           closest =
                               std::min(closest, glm::distance(pack[i]->transform().position(),
                                                               pack[j]->transform().position()));
                       }
                   }
               });
    // Two bodies just touching are 2 radii apart, so 1.8 lets a pair press together by less than a
    // fifth of a radius.
    EXPECT_GT(closest, 1.8f * pack[0]->radius);
    for (NavAgent* horse : pack) {
        EXPECT_LT(glm::distance(horse->transform().position(), goal), 8.0f)
            << horse->object().name() << " did not come up to the others";
    }
}

TEST(NavAgentPack, FasterHorseSteersPastASlowerOneInItsLane) {
    NavWorld w;
    w.addTrack();
    // Both start in the same lane, the chaser 20 m behind. The run ends once the chaser is past
    // 130, short of the shared destination at 148, so the overtaking is judged before it arrives.
    NavAgent& leader = w.addHorse(25.0f);
    NavAgent& chaser = w.addHorse(5.0f);
    leader.speed = 7.0f;
    const Vec3 finish = w.track.centre(148.0f);
    ASSERT_TRUE(leader.setDestination(finish));
    ASSERT_TRUE(chaser.setDestination(finish));

    float closest = 1e9f;
    w.runUntil([&] { return RaceTrack::along(chaser.transform().position()) > 130.0f; }, 60 * 15,
               [&] {
                   closest = std::min(closest, glm::distance(leader.transform().position(),
                                                             chaser.transform().position()));
               });
    // The chaser has to turn 20 m behind into more than 5 m ahead. Lap distances can be compared
    // directly because both horses are still on the same lap.
    EXPECT_GT(RaceTrack::along(chaser.transform().position()),
              RaceTrack::along(leader.transform().position()) + 5.0f);
    EXPECT_GT(closest, 2.0f * chaser.radius) << "went through or shoved the slower horse";
}

// --- a jump -------------------------------------------------------------------------------------

struct LandingCase {
    const char* name;
    float offsetRight;  // where the horse comes down, across the track
    float height;       // above the ground
};

void PrintTo(const LandingCase& c, std::ostream* out) {
    *out << c.name;
}

class NavAgentJump : public testing::TestWithParam<LandingCase> {};

// Runs the horse up to speed, switches its agent off for 30 frames, moves the object as a jump
// would and switches the agent on again. Destination and speed have to outlast the gap, although
// the agent reports no velocity during it.
TEST_P(NavAgentJump, DisabledAgentLeavesTheObjectAloneAndRunsOnFromTheLanding) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(10.0f);
    const Vec3 goal = w.track.centre(130.0f);
    ASSERT_TRUE(horse.setDestination(goal));
    w.runUntil([] { return false; }, 60 * 2);
    const float takeOffSpeed = glm::length(horse.velocity());
    ASSERT_GT(takeOffSpeed, 5.0f);

    horse.setEnabled(false);
    const Vec3 takeOff = horse.transform().position();
    w.runUntil([] { return false; }, 30,
               [&] {
                   ASSERT_EQ(horse.transform().position(), takeOff);
                   ASSERT_FALSE(horse.isOnMesh());
                   ASSERT_EQ(horse.velocity(), Vec3(0.0f));
               });

    // Physics carries the horse 15 m on and puts it down.
    const float landingAlong = RaceTrack::along(takeOff) + 15.0f;
    const Vec3 landing =
        w.track.at(landingAlong, GetParam().offsetRight) + Vec3(0.0f, GetParam().height, 0.0f);
    // The position has to be set before the agent is enabled, since the agent is placed from where
    // the object stands.
    horse.transform().setPosition(landing);
    horse.setEnabled(true);
    w.world.runFrame(kFrame);

    const Vec3 after = horse.transform().position();
    expectOnTrack(w, horse);
    EXPECT_NEAR(RaceTrack::along(after), landingAlong, 1.0f);
    // In the rail case 11.8 lies beyond the mesh, so the horse is pulled inward. The mesh ends 1.5
    // m inside the track's edge and this line takes 1 m; the 0.6 m tolerance covers the
    // difference. In the other case the minimum is simply 4.
    const float acrossMesh = std::min(GetParam().offsetRight, RaceTrack::kHalfWidth - 1.0f);
    EXPECT_NEAR(glm::dot(after - w.track.centre(landingAlong), w.track.right(landingAlong)),
                acrossMesh, 0.6f);
    // Only one frame has passed since the landing, so the speed must have been carried over rather
    // than built up again from zero.
    EXPECT_GT(glm::length(horse.velocity()), 0.8f * takeOffSpeed) << "stalled after landing";
    EXPECT_EQ(horse.destination(), goal);
    const int frames =
        w.runUntil([&] { return glm::distance(horse.transform().position(), goal) < 2.0f; },
                   60 * 20, [&] { expectOnTrack(w, horse); });
    EXPECT_LT(frames, 60 * 20);
}

INSTANTIATE_TEST_SUITE_P(Track, NavAgentJump,
                         testing::Values(LandingCase{"OnTheTrack", 4.0f, 0.4f},
                                         LandingCase{"AgainstTheOuterRail", 11.8f, 0.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

// Where an agent enabled again stands decides whether it is placed: on the mesh, or near enough
// to be taken to it, or too far off, when it waits off the mesh and says so. The mesh ends
// 1.5 m inside the track's edge (the agent radius, rounded out to a voxel).
constexpr float kMeshEdge = RaceTrack::kHalfWidth - 1.5f;
struct PlacingCase {
    const char* name;
    float offsetRight;  // across the track from its centre line
    float height;
    bool placed;
};

void PrintTo(const PlacingCase& c, std::ostream* out) {
    *out << c.name;
}

class NavAgentPlacing : public testing::TestWithParam<PlacingCase> {};

// Cases that are placed end at the early return. The others go on to show that the agent leaves
// the object where it was put, reports this through noMeshPointNear, and runs again after a warp.
TEST_P(NavAgentPlacing, EnabledAgainItIsPlacedWithinReachOfTheMeshOnly) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(20.0f);
    const Vec3 goal = w.track.centre(120.0f);
    ASSERT_TRUE(horse.setDestination(goal));
    w.runUntil([] { return false; }, 30);

    horse.setEnabled(false);
    const Vec3 landing = w.track.at(60.0f, GetParam().offsetRight) + Vec3(0, GetParam().height, 0);
    horse.transform().setPosition(landing);
    engine::LogCapture log(w.world.log());
    horse.setEnabled(true);
    w.world.runFrame(kFrame);

    EXPECT_TRUE(warningsIn(log).empty()) << "the owner decides; the engine only reports";
    const Vec3 standing = horse.transform().position();
    if (GetParam().placed) {
        EXPECT_FALSE(horse.noMeshPointNear());
        expectOnTrack(w, horse);
        // The nearest mesh point is taken straight across the track: an offset of 11.8 is cut to
        // the mesh edge, while 0 stays as it is.
        const Vec3 meshPoint = w.track.at(60.0f, std::min(GetParam().offsetRight, kMeshEdge));
        EXPECT_LT(glm::distance(standing, meshPoint), 0.3f) << "the nearest mesh point";
        return;
    }
    EXPECT_TRUE(horse.noMeshPointNear());
    EXPECT_FALSE(horse.isOnMesh());
    w.runUntil([] { return false; }, 30,
               [&] {
                   ASSERT_EQ(horse.transform().position(), landing)
                       << "an agent off the mesh moves nothing";
                   ASSERT_TRUE(horse.noMeshPointNear());
               });

    // Its owner brings it back: from there it runs on to the same destination.
    const Vec3 back = w.track.centre(60.0f);
    horse.warp(back);
    EXPECT_EQ(horse.transform().position(), back);
    w.world.runFrame(kFrame);
    EXPECT_FALSE(horse.noMeshPointNear());
    expectOnTrack(w, horse);
    EXPECT_EQ(horse.destination(), goal);
    const int frames =
        w.runUntil([&] { return glm::distance(horse.transform().position(), goal) < 2.0f; },
                   60 * 20, [&] { expectOnTrack(w, horse); });
    EXPECT_LT(frames, 60 * 20);
}

// Offsets of 1.7 and 2.4 m past the mesh edge bracket the reach from both sides, and 2.5 m
// straight up shows that height counts toward it too.
INSTANTIATE_TEST_SUITE_P(
    Reach, NavAgentPlacing,
    testing::Values(PlacingCase{"ExactlyOnTheMesh", 0.0f, 0.0f, true},
                    PlacingCase{"AgainstTheRailStillInTheAir", 11.8f, 0.5f, true},
                    PlacingCase{"JustWithinReach", kMeshEdge + 1.7f, 0.0f, true},
                    PlacingCase{"JustOutOfReach", kMeshEdge + 2.4f, 0.0f, false},
                    PlacingCase{"FarOnTheGrass", 20.0f, 0.0f, false},
                    PlacingCase{"HighAboveTheMesh", 0.0f, 2.5f, false}),
    [](const auto& test) { return std::string(test.param.name); });

// An agent that is warped while it runs on the mesh starts again from the new point, at rest.
TEST(NavAgentWarp, PlacesARunningAgentAgainAtTheNewPointAtRest) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(20.0f);
    const Vec3 goal = w.track.centre(140.0f);
    ASSERT_TRUE(horse.setDestination(goal));
    w.runUntil([] { return false; }, 60);
    ASSERT_GT(glm::length(horse.velocity()), 5.0f);

    // This is 15 m behind the start and 3 m left of the centre line, so a horse that simply ran on
    // could not pass.
    const Vec3 back = w.track.at(5.0f, -3.0f);
    horse.warp(back);
    EXPECT_EQ(horse.velocity(), Vec3(0.0f));
    w.world.runFrame(kFrame);
    expectOnTrack(w, horse);
    EXPECT_LT(glm::distance(horse.transform().position(), back), 0.5f);
    EXPECT_EQ(horse.destination(), goal);
}

// --- frames -------------------------------------------------------------------------------------

class NavAgentFrames : public testing::Test {
protected:
    // EXPECT is used because a constructor cannot return early in the way ASSERT does.
    NavAgentFrames() {
        w.addTrack();
        for (int i = 0; i < 8; ++i) {
            // Integer division puts horses 0 to 3 at lap distance 5 and 4 to 7 at 9; the remainder
            // spreads each row over offsets -7.5, -2.5, 2.5 and 7.5.
            NavAgent& horse = w.addHorse(5.0f + 4.0f * static_cast<float>(i / 4),
                                         -7.5f + 5.0f * static_cast<float>(i % 4));
            EXPECT_TRUE(horse.setDestination(w.track.centre(RaceTrack::lapLength() * 0.35f)));
            pack.push_back(&horse);
        }
        w.runUntil([] { return false; }, 60 * 3);  // up to speed, into the bend
    }

    std::vector<Vec3> positions() const {
        std::vector<Vec3> all;
        for (const NavAgent* horse : pack) all.push_back(horse->transform().position());
        return all;
    }

    NavWorld w;
    std::vector<NavAgent*> pack;
};

TEST_F(NavAgentFrames, OneSecondFrameLeavesEveryAgentOnTheMeshAndFinite) {
    const std::vector<Vec3> before = positions();
    w.world.runFrame(1.0f);
    for (size_t i = 0; i < pack.size(); ++i) {
        const NavAgent& horse = *pack[i];
        ASSERT_TRUE(finite(horse.transform().position()));
        ASSERT_TRUE(finite(horse.velocity()));
        expectOnTrack(w, horse);
        // The frame is cut to the physics catch-up, so no horse leaps ahead.
        EXPECT_LE(horizontal(horse.transform().position() - before[i]),
                  horse.speed * engine::Navigation::kCatchUpSeconds + 1.0f);
    }
    w.runUntil([] { return false; }, 30,
               [&] {
                   for (const NavAgent* horse : pack) expectOnTrack(w, *horse);
               });
}

TEST_F(NavAgentFrames, TimeScaleZeroMovesNothing) {
    w.world.clock().setTimeScale(0.0f);
    const std::vector<Vec3> before = positions();
    const engine::Quat facing = pack[0]->transform().rotation();
    // The call is accepted while the clock stands, but neither the move nor the turn toward the
    // new point may begin.
    EXPECT_TRUE(pack[0]->setDestination(w.track.centre(30.0f)));  // a change of plan, too
    w.runUntil([] { return false; }, 60);
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(pack[0]->transform().rotation(), facing);

    // The counterpart: one frame with time running moves the pack, so the stillness before came
    // from the clock and not from horses that were stuck.
    w.world.clock().setTimeScale(1.0f);
    w.world.runFrame(kFrame);
    EXPECT_NE(positions(), before);
}

// --- bad input ----------------------------------------------------------------------------------

TEST(NavAgentBadInput, DestinationFarFromTheMeshIsRefusedOnceAndTheCourseKept) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(10.0f);
    const Vec3 goal = w.track.centre(100.0f);
    ASSERT_TRUE(horse.setDestination(goal));
    w.world.runFrame(kFrame);

    engine::LogCapture log(w.world.log());
    const Vec3 infield(0.0f, 0.0f, 0.0f);  // 28 m from the inner rail
    // The same bad destination is refused on each of 30 frames but logged once. With the NaN call
    // below that makes 2 warnings for 31 refusals.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(horse.setDestination(infield));
        w.world.runFrame(kFrame);
    }
    EXPECT_FALSE(horse.setDestination(Vec3(NAN, 0.0f, 0.0f)));
    EXPECT_EQ(horse.destination(), goal);
    EXPECT_GT(glm::dot(horse.velocity(), w.track.heading(10.0f)), 1.0f) << "lost its course";
    const std::vector<std::string> warnings = warningsIn(log);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("not near the navigation mesh"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("not a finite point"), std::string::npos) << warnings[1];
}

TEST(NavAgentBadInput, FieldsOutOfRangeAreLoggedOnceAndClamped) {
    NavWorld w;
    w.addTrack();
    NavAgent& horse = w.addHorse(10.0f);
    ASSERT_TRUE(horse.setDestination(w.track.centre(100.0f)));
    // Both fields are wrong together, yet one complaint is expected over the 30 frames, so it is
    // neither one per field nor one per frame.
    horse.speed = -3.0f;
    horse.turningSpeed = NAN;
    engine::LogCapture log(w.world.log());
    const Vec3 start = horse.transform().position();
    w.runUntil([] { return false; }, 30);

    EXPECT_TRUE(horse.isOnMesh());
    EXPECT_LT(horizontal(horse.transform().position() - start), 0.01f);  // speed 0: it waits
    const std::vector<std::string> complaints = warningsIn(log);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find("speed -3"), std::string::npos) << complaints[0];
}

TEST(NavAgentBadInput, WorldWithoutNavigationLogsTheAgentOnceAndLeavesItAlone) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    engine::LogCapture log(world.log());
    engine::SceneObject& horse = world.createObject("Horse");
    horse.transform().setPosition({1.0f, 2.0f, 3.0f});
    NavAgent& agent = horse.add<NavAgent>();
    // Switching off and on again gives the agent a second chance to complain; the log must still
    // hold one line at the end.
    agent.setEnabled(false);
    agent.setEnabled(true);
    EXPECT_TRUE(agent.setDestination({10.0f, 0.0f, 0.0f}));  // kept for later
    world.runFrame(kFrame);

    EXPECT_FALSE(agent.isOnMesh());
    EXPECT_EQ(horse.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("no Navigation"), std::string::npos);
}

}  // namespace
