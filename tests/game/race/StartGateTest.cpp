// The starting gate in the real race scene: shut through the countdown, its doors open at
// "START", towed off the course while the field is still on its first lap, on game time.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/race/StartGateExit.h"
#include "tests/game/race/RaceScene.h"

namespace {

using testing_support::RaceScene;
using testing_support::RaceType;

// The start straight runs along +Z at x = 40, 24 m wide with its outer rail at x = 52.1; the
// gate spans 24.9 m across it.
constexpr float kOuterRail = 52.1f;
constexpr float kGateHalfWidth = 12.5f;

class StartGate : public RaceScene {
protected:
    game::StartGateExit& gate() { return *world->findComponent<game::StartGateExit>(); }
    engine::Vec3 gatePosition() { return gate().transform().position(); }
    // How far the first door has turned from shut, in degrees.
    float doorTurn() {
        const engine::Quat shut(1.0f, 0.0f, 0.0f, 0.0f);
        return glm::degrees(glm::angle(gate().doors.front()->localRotation() * glm::inverse(shut)));
    }
    bool anyLapCompleted() {
        const auto& laps = race->checkpointsController->countOfEndedLaps;
        return std::any_of(laps.begin(), laps.end(), [](int32_t lap) { return lap > 0; });
    }
};

TEST_F(StartGate, StandsShutThroughTheCountdownAndOpensItsDoorsAtStart) {
    start(0, RaceType::Race);
    ASSERT_EQ(gate().doors.size(), 8u);
    const engine::Vec3 place = gatePosition();
    run(2.9f);
    EXPECT_LT(gate().sinceStart(), 0.0f);
    EXPECT_NEAR(doorTurn(), 0.0f, 0.01f);
    EXPECT_EQ(gatePosition(), place);
    run(0.8f);  // "START", then the doors' swing
    EXPECT_GT(gate().sinceStart(), 0.6f);
    for (const engine::Transform* door : gate().doors) {
        EXPECT_NEAR(door->localEulerAngles().y, 360.0f + gate().doorAngle, 0.1f);
    }
    EXPECT_EQ(gatePosition(), place) << "still in place while the field leaves the stalls";
}

TEST_F(StartGate, IsOffTheCourseBeforeTheFirstHorseComesRound) {
    start(0, RaceType::Race);
    const game::StartGateExit& g = gate();
    run(3.0f + g.leaveDelay + g.leaveSeconds + 0.1f);
    EXPECT_GT(gatePosition().x - kGateHalfWidth, kOuterRail) << "clear of the outer rail";
    EXPECT_FALSE(anyLapCompleted()) << "the gate left before the field came round";
    const engine::Vec3 off = gatePosition();
    run(5.0f);
    EXPECT_EQ(gatePosition(), off) << "and stays there";
}

TEST_F(StartGate, MovesOnGameTimeSoThatASeededRaceRepeatsIt) {
    start(3, RaceType::Race);
    run(8.0f);
    const engine::Vec3 first = gatePosition();
    EXPECT_GT(first.x, 40.0f) << "under way";
    world->clock().setTimeScale(0.0f);  // a pause holds the tow
    run(1.0f);
    EXPECT_EQ(gatePosition(), first);

    world->clock().setTimeScale(1.0f);
    start(3, RaceType::Race);
    run(8.0f);
    EXPECT_EQ(gatePosition(), first);
}

}  // namespace
