// The horses stay on the course: a jump beside a rail, towards it, ends on the track behind the
// rail's invisible wall; a horse that comes down off the course all the same (its agent finds
// no mesh point near) is brought back at the last checkpoint it ran through, with one log line.
// In the real race scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavAgent.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"
#include "tests/engine/nav/RaceTrack.h"
#include "tests/game/race/RaceScene.h"

namespace {

using nav_testing::RaceTrack;
using testing_support::kRaceFrame;
using testing_support::RaceType;

// The back straight runs along x = -40 towards -Z; the rails stand 12 m either side of the
// centre line (the oval of the navigation tests).
constexpr float kBackStraight = -40.0f;

float yawError(float wanted, const engine::Transform& t) {
    return std::remainder(wanted - t.eulerAngles().y, 360.0f);
}

int countLines(const engine::LogCapture& log, const std::string& fragment) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](auto& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

struct RailJump {
    const char* name;
    float besideRail;  // starts this far out of the centre line (negative: towards the infield)
    float towardRail;  // degrees off the straight, towards that rail
};

void PrintTo(const RailJump& c, std::ostream* out) {
    *out << c.name;
}

class JumpBesideARail : public testing_support::RaceScene,
                        public testing::WithParamInterface<RailJump> {
protected:
    void swipeUp() {
        auto& input = platform->input();
        input.pointerDown(0, {900, 400});
        world->runFrame(kRaceFrame);
        input.pointerMove(0, {900, 420});
        world->runFrame(kRaceFrame);
        input.pointerUp(0, {900, 420});
    }
};

TEST_P(JumpBesideARail, EndsOnTheTrackInsideTheRails) {
    start(0, RaceType::Train);
    run(3.2f);  // "START"
    // Down the back straight, turned towards the rail (outwards is to the right there, -X), up
    // to top speed along it: the agent keeps the horse on the track.
    game::PlayerMover& mover = *race->playerMover();
    const engine::Transform& horse = mover.transform();
    const float outwards = GetParam().besideRail > 0.0f ? 1.0f : -1.0f;
    mover.agent->warp({kBackStraight - GetParam().besideRail, 0.0f, 60.0f});
    mover.faceYaw(180.0f + outwards * GetParam().towardRail);
    mover.x = 1.0f;
    run(3.0f);
    ASSERT_GT(mover.GetCurrentSpeed(), 0.95f * mover.maxSpeed);
    ASSERT_GT(horse.position().z, 0.0f) << "still on the straight";

    engine::LogCapture log(world->log());
    swipeUp();
    ASSERT_TRUE(mover.jumping());
    float widest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world->runFrame(kRaceFrame);
        widest = std::max(widest, RaceTrack::offCentre(horse.position()));
    }
    EXPECT_FALSE(mover.jumping());
    EXPECT_TRUE(mover.agent->isOnMesh());
    EXPECT_LT(widest, RaceTrack::kHalfWidth - 0.4f) << "over the rail and back";
    EXPECT_EQ(countLines(log, "came down off the course"), 0) << "it never left the track";
}

INSTANTIATE_TEST_SUITE_P(BackStraight, JumpBesideARail,
                         testing::Values(RailJump{"OuterRailAtALowAngle", 9.5f, 35.0f},
                                         RailJump{"OuterRailSquarelyAtIt", 9.5f, 70.0f},
                                         RailJump{"InnerRailAtALowAngle", -9.5f, 35.0f},
                                         RailJump{"InnerRailSquarelyAtIt", -9.5f, 70.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

// Pressed into a rail past the middle of a thin wall, a body is pushed out on the far side.
class PressedIntoARail : public JumpBesideARail {};

TEST_P(PressedIntoARail, InAJumpComesBackOnTheTrack) {
    start(0, RaceType::Train);
    run(3.2f);
    game::PlayerMover& mover = *race->playerMover();
    const engine::Transform& horse = mover.transform();
    const float outwards = GetParam().besideRail > 0.0f ? 1.0f : -1.0f;
    mover.agent->warp({kBackStraight - GetParam().besideRail, 0.0f, 60.0f});
    mover.faceYaw(180.0f);
    mover.x = 1.0f;
    run(1.0f);

    engine::LogCapture log(world->log());
    swipeUp();
    ASSERT_TRUE(mover.jumping());
    engine::Vec3 pressed = horse.position();
    pressed.x = kBackStraight - outwards * (RaceTrack::kHalfWidth + 0.15f);
    mover.transform().setPosition(pressed);
    float widest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world->runFrame(kRaceFrame);
        widest = std::max(widest, RaceTrack::offCentre(horse.position()));
    }
    EXPECT_TRUE(mover.agent->isOnMesh());
    EXPECT_LT(widest, RaceTrack::kHalfWidth + 0.2f) << "pushed out through the rail";
    EXPECT_EQ(countLines(log, "came down off the course"), 0) << "it never left the track";
}

INSTANTIATE_TEST_SUITE_P(BackStraight, PressedIntoARail,
                         testing::Values(RailJump{"OuterRail", 9.5f, 0.0f},
                                         RailJump{"InnerRail", -9.5f, 0.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

// A slow device's frames run several physics steps each; a rival running into the horse as it
// jumps must shove it at the rival's own speed, not throw it along at the rival's whole frame's
// move per step (about 100 m/s, which at a bend carries it over the outer rail).
TEST_F(JumpBesideARail, WithARivalRunningIntoItInLongFramesEndsOnTheTrack) {
    start(0, RaceType::Race, 20);
    run(3.2f);
    game::PlayerMover& mover = *race->playerMover();
    const engine::Transform& horse = mover.transform();
    game::NavMeshMover& rival = *race->computerMovers()[0];
    // The rival on its way down the back straight, the horse just ahead of it going slowly.
    for (int frame = 0; frame < 6000 && !(rival.transform().position().x < 0.0f &&
                                          rival.transform().position().z < 20.0f);
         ++frame) {
        world->runFrame(kRaceFrame);
    }
    mover.agent->warp(rival.transform().position() + engine::Vec3(0.0f, 0.0f, -7.0f));
    mover.faceYaw(180.0f);
    mover.x = 1.0f;
    run(0.4f);
    mover.x = 0.0f;
    engine::LogCapture log(world->log());
    swipeUp();
    ASSERT_TRUE(mover.jumping());
    float widest = 0.0f;
    float fastest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const engine::Vec3 before = horse.position();
        world->runFrame(0.15f);
        widest = std::max(widest, RaceTrack::offCentre(horse.position()));
        fastest = std::max(fastest, glm::distance(before, horse.position()) / 0.15f);
    }
    EXPECT_LT(fastest, 1.5f * rival.maxSpeed) << "thrown along";
    EXPECT_LT(widest, RaceTrack::kHalfWidth) << "thrown over the rail";
    EXPECT_EQ(countLines(log, "came down off the course"), 0) << "it never left the track";
}

// --- back at the last checkpoint --------------------------------------------------------------

struct Stray {
    const char* name;
    int raceId;   // 0 the player, k + 1 a computer horse
    int counted;  // checkpoints of the lap it ran through
};

void PrintTo(const Stray& c, std::ostream* out) {
    *out << c.name;
}

class OffTheCourse : public testing_support::RaceScene,
                     public testing::WithParamInterface<Stray> {};

TEST_P(OffTheCourse, AHorseWithNoMeshNearIsBroughtBackAtItsLastCheckpoint) {
    start(0, RaceType::Race);
    run(3.2f);
    race->playerMover()->x = 1.0f;
    auto& checkpoints = *race->checkpointsController;
    const int id = GetParam().raceId;
    engine::SceneObject& horse =
        id == 0 ? race->playerMover()->object()
                : race->computerMovers()[static_cast<size_t>(id - 1)]->object();
    for (int k = 0; k < GetParam().counted; ++k) checkpoints.AddVisitedCheckpointToId(id, k);
    const int expected = GetParam().counted > 0
                             ? GetParam().counted - 1
                             : static_cast<int>(checkpoints.checkpoints.size()) - 1;

    // A jump that came down in the infield, far from the track.
    auto* agent = horse.find<engine::NavAgent>();
    engine::LogCapture log(world->log());
    agent->setEnabled(false);
    horse.transform().setPosition({0.0f, 0.0f, 0.0f});
    agent->setEnabled(true);
    world->runFrame(kRaceFrame);  // not placed
    world->runFrame(kRaceFrame);  // brought back, and placed there

    const engine::Transform& checkpoint =
        *checkpoints.checkpointsTrasforms[static_cast<size_t>(expected)];
    EXPECT_TRUE(agent->isOnMesh());
    EXPECT_LT(glm::distance(horse.transform().position(), checkpoint.position()), 2.5f);
    EXPECT_LT(std::abs(yawError(checkpoint.eulerAngles().y, horse.transform())), 10.0f)
        << "facing the way the race runs";
    EXPECT_EQ(countLines(log, "came down off the course"), 1);
    EXPECT_EQ(countLines(log, "back on the track at checkpoint " + std::to_string(expected)), 1);
    EXPECT_EQ(checkpoints.lastCheckpointId(id), expected) << "its lap is as it was";

    // And it runs on from there.
    const engine::Vec3 back = horse.transform().position();
    run(2.0f);
    EXPECT_GT(glm::distance(horse.transform().position(), back), 5.0f);
    EXPECT_TRUE(agent->isOnMesh());
}

// Down off the course and up again at once: the swipe's jump takes the agent off in the frame
// after it found no mesh, before the horse could be brought back; the jump must not carry it on
// outside the rails.
TEST_F(OffTheCourse, AHorseThatJumpsAgainAtOnceIsBroughtBackAllTheSame) {
    start(0, RaceType::Race);
    run(3.2f);
    race->playerMover()->x = 1.0f;  // a standing horse reads no swipe
    run(1.0f);
    engine::SceneObject& horse = race->playerMover()->object();
    auto* agent = horse.find<engine::NavAgent>();
    auto& input = platform->input();
    input.pointerDown(0, {900, 400});
    world->runFrame(kRaceFrame);

    engine::LogCapture log(world->log());
    agent->setEnabled(false);
    horse.transform().setPosition({0.0f, 0.0f, 0.0f});
    agent->setEnabled(true);
    world->runFrame(kRaceFrame);  // not placed
    input.pointerMove(0, {900, 420});
    world->runFrame(kRaceFrame);  // the swipe's jump starts
    input.pointerUp(0, {900, 420});
    ASSERT_FALSE(agent->enabled()) << "the horse is in the air";

    EXPECT_EQ(countLines(log, "came down off the course"), 1);
    EXPECT_GT(glm::distance(horse.transform().position(), engine::Vec3(0.0f)), 20.0f)
        << "brought back as it took off, not after the jump";
    run(2.0f);
    EXPECT_TRUE(agent->isOnMesh());
    EXPECT_EQ(countLines(log, "came down off the course"), 1);
}

INSTANTIATE_TEST_SUITE_P(Horses, OffTheCourse,
                         testing::Values(Stray{"PlayerBeforeItsFirstCheckpoint", 0, 0},
                                         Stray{"PlayerFiveCheckpointsIntoTheLap", 0, 5},
                                         Stray{"RivalBeforeItsFirstCheckpoint", 3, 0},
                                         Stray{"RivalFiveCheckpointsIntoTheLap", 3, 5}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
