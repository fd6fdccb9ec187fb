// Where tweens take a transform: the exact target at the end, the shape of each curve, snapping
// to whole units, turns the short way or angle by angle, and world space under a parent.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "tests/engine/tween/TweenWorld.h"

namespace {

using engine::Ease;
using engine::Quat;
using engine::RotateMode;
using engine::Vec3;
using testing_support::degreesBetween;
using testing_support::TweenWorld;

// Gives these tests their own suite name over the shared world. Their durations are picked so that
// whole frames, mostly of kQuarter, a quarter of a second, land on the end of the tween.
class TweenPath : public TweenWorld {};

// Three frames of 0.1 s cover the 0.3 s. The comparison is exact, so the last update has to store
// the target itself and not a blend that comes close to it.
TEST_F(TweenPath, MoveEndsExactlyOnTheTargetAndStaysThere) {
    auto& box = world.createObject("box");
    box.transform().setPosition({1.0f, 2.0f, 3.0f});
    // Values a mix at 1 may miss by an ulp.
    const Vec3 target{0.1f, -3.7f, 12.3f};
    auto move = tweens.moveTo(box.transform(), target, 0.3f);
    for (int frame = 0; frame < 3; ++frame) world.runFrame(0.1f);
    EXPECT_EQ(box.transform().position(), target);
    EXPECT_FALSE(move.isActive());
    // One frame past the end: a finished tween must neither write again nor still be counted as
    // active.
    world.runFrame(0.1f);
    EXPECT_EQ(box.transform().position(), target);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// The parent is shifted, turned and scaled, so a target mistaken for a local one would show: (-3,
// 4, 8) would be doubled to (-6, 8, 16) before being turned and shifted. The move and the turn run
// together on one transform, and neither may undo the other.
TEST_F(TweenPath, TargetsAreInWorldSpaceUnderATurnedScaledParent) {
    auto& rider = world.createObject("rider");
    rider.transform().setPosition({5.0f, 1.0f, 0.0f});
    rider.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    rider.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    auto& view = world.createObject("view", &rider);
    const Vec3 spot{-3.0f, 4.0f, 8.0f};
    const Quat look = engine::rotationFromEuler({10.0f, 200.0f, 0.0f});
    tweens.moveTo(view.transform(), spot, 0.5f);
    tweens.rotateTo(view.transform(), look, 0.5f);
    world.runFrame(kQuarter);
    world.runFrame(kQuarter);
    const Vec3 reached = view.transform().position();
    // Compared with a tolerance, because a world position under this parent is worked out through
    // its turn and scale, which costs some rounding.
    EXPECT_NEAR(glm::distance(reached, spot), 0.0f, 1e-4f);
    EXPECT_LT(degreesBetween(view.transform().rotation(), look), 0.01f);
}

// Shares are fractions of the distance: a share of 0.4375 on the 8 unit move below means x = 3.5.
struct CurveCase {
    const char* name;
    std::optional<Ease> ease;     // none: the default curve
    std::array<float, 3> shares;  // of the way, at a quarter, half and three quarters of the time
};

// gtest finds this overload by the argument's type and uses it in failure messages, which would
// otherwise show the struct as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenCurve : public TweenWorld, public testing::WithParamInterface<CurveCase> {};

TEST_P(TweenCurve, CoversItsShareOfTheWayAtEachQuarter) {
    const CurveCase& c = GetParam();
    auto& box = world.createObject("box");
    auto move = tweens.moveTo(box.transform(), {8.0f, 0.0f, 0.0f}, 1.0f);
    // Without an ease, setEase is not called at all, so that case checks the curve a new tween
    // already has.
    if (c.ease) move.setEase(*c.ease);
    for (float share : c.shares) {
        world.runFrame(kQuarter);
        EXPECT_NEAR(box.transform().position().x, 8.0f * share, 1e-5f);
    }
    world.runFrame(kQuarter);
    // The last quarter is checked exactly, whatever the curve: the tolerance above is for points
    // along the way only.
    EXPECT_EQ(box.transform().position().x, 8.0f);
}

// The shares follow from the curve formulas at t = 0.25, 0.5 and 0.75. QuadraticOut at 0.25 is 1 -
// 0.75 * 0.75 = 0.4375, CubicInOut is 4 * 0.25^3 = 0.0625, and SineInOut is (1 - cos(45 degrees))
// / 2, about 0.1464. The default must give the same numbers as QuadraticOut.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenCurve,
    testing::Values(CurveCase{"DefaultIsQuadraticOut", std::nullopt, {0.4375f, 0.75f, 0.9375f}},
                    CurveCase{"Linear", Ease::Linear, {0.25f, 0.5f, 0.75f}},
                    CurveCase{"QuadraticIn", Ease::QuadraticIn, {0.0625f, 0.25f, 0.5625f}},
                    CurveCase{"QuadraticOut", Ease::QuadraticOut, {0.4375f, 0.75f, 0.9375f}},
                    CurveCase{"QuadraticInOut", Ease::QuadraticInOut, {0.125f, 0.5f, 0.875f}},
                    CurveCase{"CubicIn", Ease::CubicIn, {0.015625f, 0.125f, 0.421875f}},
                    CurveCase{"CubicOut", Ease::CubicOut, {0.578125f, 0.875f, 0.984375f}},
                    CurveCase{"CubicInOut", Ease::CubicInOut, {0.0625f, 0.5f, 0.9375f}},
                    CurveCase{"SineInOut", Ease::SineInOut, {0.1464466f, 0.5f, 0.8535534f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TweenPath, SnappingRoundsEveryPositionToWholeUnits) {
    auto& box = world.createObject("box");
    auto move = tweens.moveTo(box.transform(), {7.0f, 0.0f, -3.6f}, 1.0f, true);
    move.setEase(Ease::Linear);
    // Unsnapped, x would pass 1.75, 3.5, 5.25 and z -0.9, -1.8, -2.7.
    const std::array<Vec3, 4> expected{Vec3{2, 0, -1}, Vec3{4, 0, -2}, Vec3{5, 0, -3},
                                       Vec3{7, 0, -4}};
    // Each place is the unsnapped point rounded by itself: 1.75 gives 2, 3.5 gives 4 and 5.25
    // gives 5. Rounding errors do not add up from frame to frame.
    for (const Vec3& place : expected) {
        world.runFrame(kQuarter);
        EXPECT_EQ(box.transform().position(), place);
    }
}

// `start` is a function because the cases differ in the call they make: angles with or without a
// RotateMode, or a quaternion.
struct TurnCase {
    const char* name;
    float startYaw;
    std::function<engine::TweenHandle(engine::Tweens&, engine::Transform&)> start;
    std::array<float, 4> yaws;  // at each quarter of the time
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenTurn : public TweenWorld, public testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurn, PassesTheExpectedHeadings) {
    const TurnCase& c = GetParam();
    auto& horse = world.createObject("horse");
    horse.transform().setEulerAngles({0.0f, c.startYaw, 0.0f});
    // Linear, so that equal frames turn by equal angles and the yaws can be worked out by hand.
    c.start(tweens, horse.transform()).setEase(Ease::Linear);
    for (float yaw : c.yaws) {
        world.runFrame(kQuarter);
        // Compares orientations, not yaw numbers: 355 and -5 are the same heading, and the angles
        // read back may use either form.
        EXPECT_LT(degreesBetween(horse.transform().rotation(),
                                 engine::rotationFromEuler({0.0f, yaw, 0.0f})),
                  0.01f)
            << "expected a yaw of " << yaw << ", got " << horse.transform().eulerAngles().y;
    }
}

// The start yaw plus a quarter of the turn per frame gives each row. The short way adds 5 degrees:
// 355, 360 (which is 0), 5, 10. Angle by angle takes off 340 / 4 = 85: 265, 180, 95, 10.
INSTANTIATE_TEST_SUITE_P(
    Turns, TweenTurn,
    testing::Values(
        // 350 to 10 is +20 the short way, -340 angle by angle.
        TurnCase{"ShortestFrom350To10",
                 350.0f,
                 [](engine::Tweens& tweens, engine::Transform& horse) {
                     // No RotateMode is passed, so this also pins the short way as the default.
                     return tweens.rotateTo(horse, Vec3{0, 10, 0}, 1.0f);
                 },
                 {355, 0, 5, 10}},
        TurnCase{"AngleByAngleFrom350To10",
                 350.0f,
                 [](engine::Tweens& tweens, engine::Transform& horse) {
                     return tweens.rotateTo(horse, Vec3{0, 10, 0}, 1.0f, RotateMode::AngleByAngle);
                 },
                 {265, 180, 95, 10}},
        TurnCase{"AngleByAngleTurnsTwiceRound",
                 0.0f,
                 [](engine::Tweens& tweens, engine::Transform& horse) {
                     // 720 / 4 = 180 degrees per quarter: 180, 360, 540 and 720, seen as headings
                     // of 180, 0, 180 and 0.
                     return tweens.rotateTo(horse, Vec3{0, 720, 0}, 1.0f, RotateMode::AngleByAngle);
                 },
                 {180, 0, 180, 0}},
        TurnCase{"ShortestToTheSameOrientationStaysPut",
                 0.0f,
                 [](engine::Tweens& tweens, engine::Transform& horse) {
                     // A yaw of 720 is the same orientation as 0, so the short way has nothing
                     // left to turn.
                     return tweens.rotateTo(horse, Vec3{0, 720, 0}, 1.0f);
                 },
                 {0, 0, 0, 0}},
        // The far-side quaternion of yaw 10 names the same orientation; the turn stays short.
        TurnCase{"OrientationGivenByItsFarSideQuaternion",
                 350.0f,
                 [](engine::Tweens& tweens, engine::Transform& horse) {
                     // q and -q describe one orientation, but blending towards the sign farther
                     // from the start would go the long way round, 340 degrees instead of 20.
                     return tweens.rotateTo(horse, -engine::rotationFromEuler({0, 10, 0}), 1.0f);
                 },
                 {355, 0, 5, 10}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
