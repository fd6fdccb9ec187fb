// The horse and jockey controllers as the game drives them: parameters by name, the idle
// variants, the speed blend into the gallop, the lean, the jump, and a frozen clock.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/MiniHorse.h"

namespace {

using testing_support::AnimWorld;
using testing_support::kGallopHeight;
using testing_support::kIdleHeight;
using testing_support::kJockeyHeight;
using testing_support::kJumpHeight;
using testing_support::kJumpLength;
using testing_support::MiniHorse;

class HorseController : public testing::Test {
protected:
    AnimWorld setup;
    MiniHorse horse{setup.world};
};

TEST_F(HorseController, StatePicksTheIdleVariantAndOtherValuesKeepTheCurrentOne) {
    struct Step {
        int state;
        const char* expectedState;
        float expectedHeight;
    };
    const Step steps[] = {{0, "Idle0", kIdleHeight[0]},  {2, "Idle2", kIdleHeight[2]},
                          {7, "Idle2", kIdleHeight[2]},  {1, "Idle1", kIdleHeight[1]},
                          {-1, "Idle1", kIdleHeight[1]}, {0, "Idle0", kIdleHeight[0]}};
    // The steps share one world and depend on their order. 7 comes after 2 and must leave Idle2 at
    // 1.2; -1 comes after 1 and must leave Idle1 at 1.1. Only a preceding valid step makes "keeps
    // the current one" visible.
    for (const Step& step : steps) {
        horse.horse->setInteger("State", step.state);
        setup.run(1.0f);
        EXPECT_EQ(horse.horse->currentState(), step.expectedState) << "State " << step.state;
        EXPECT_NEAR(horse.bodyHeight(), step.expectedHeight, 1e-4f) << "State " << step.state;
    }
}

TEST_F(HorseController, SpeedBlendsFromStandingIntoTheGallop) {
    // At 2.25 the gallop's weight is (2.25 - 0.5) / (4 - 0.5) = 0.5, so Body stands halfway
    // between 1.0 and 2.0, at 1.5. At 10 the weight stays at one. The last case goes back to 0 to
    // check the way out of the gallop as well as the way in.
    struct Case {
        float speed;
        const char* expectedState;
        float expectedHeight;
    };
    // Standing below 0.5; from there the gallop's weight rises until it is whole at 4.
    const Case cases[] = {{0.3f, "Idle0", kIdleHeight[0]},
                          {2.25f, "Gallop", (kIdleHeight[0] + kGallopHeight) / 2.0f},
                          {10.0f, "Gallop", kGallopHeight},
                          {0.0f, "Idle0", kIdleHeight[0]}};
    for (const Case& c : cases) {
        horse.horse->setFloat("Speed", c.speed);
        setup.run(1.0f);
        EXPECT_EQ(horse.horse->currentState(), c.expectedState) << "Speed " << c.speed;
        EXPECT_NEAR(horse.bodyHeight(), c.expectedHeight, 1e-4f) << "Speed " << c.speed;
    }
}

TEST_F(HorseController, TheGallopPlaysFasterWithSpeed) {
    // The rate is speed / 15 before the limits: 7.5 gives 0.5, 45 gives 3 and is held at 2, 4.5
    // gives 0.3 and is raised to 0.4. Every speed here is above 4, where the gallop has its whole
    // weight, so no idle clip takes part in the pose being measured.
    struct Case {
        float speed;
        float rate;  // clip seconds per game second
    };
    // Normal rate at 15 units/s, within [0.4, 2].
    const Case cases[] = {{15.0f, 1.0f}, {7.5f, 0.5f}, {45.0f, 2.0f}, {4.5f, 0.4f}};
    for (const Case& c : cases) {
        horse.horse->setFloat("Speed", c.speed);
        setup.run(1.0f);
        const float before = horse.neck->transform().localPosition().x;
        // One short frame moves the clip by at most 0.02 s of its 0.6 s, so it can wrap once at
        // most. At rate 1, Neck going from 0.595 to 0.005 gives -0.59, and adding the clip's
        // length restores 0.01.
        setup.world.runFrame(0.01f);
        const float moved = horse.neck->transform().localPosition().x - before;
        // The stride clip slides Neck by its own time; it may have wrapped within the frame.
        EXPECT_NEAR(moved > 0.0f ? moved : moved + testing_support::kGallopLength, 0.01f * c.rate,
                    1e-4f)
            << "Speed " << c.speed;
    }
}

TEST_F(HorseController, TurnLeansTheBodyOnTopOfTheClip) {
    struct Case {
        float turn;
        float rollDegrees;  // a negative roll drops the right side, into a right turn
    };
    // The roll is -12 degrees for each unit of turn, so -0.5 gives +6. A turn of 5 would give -60
    // but stops at the limit of -20.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, -12.0f}, {-0.5f, 6.0f}, {5.0f, -20.0f}};
    for (const Case& c : cases) {
        horse.horse->setFloat("Turn", c.turn);
        setup.run(0.1f);
        const engine::Quat expected =
            glm::angleAxis(glm::radians(c.rollDegrees), engine::axes::forward);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so a tolerance of 1e-5 lets
        // through about half a degree.
        EXPECT_NEAR(std::abs(glm::dot(horse.body->transform().localRotation(), expected)), 1.0f,
                    1e-5f)
            << "Turn " << c.turn;
        EXPECT_NEAR(horse.bodyHeight(), kIdleHeight[0], 1e-4f) << "the clip still plays";
    }
}

TEST_F(HorseController, AJumpPlaysOnceThenReturnsToWhatTheSpeedAsks) {
    struct Case {
        float speed;
        const char* returnsTo;
        float height;
    };
    // The speed is set before the jump and not touched again, so the state after the jump shows
    // that the exit is chosen by the speed: standing goes back to Idle0, 10 goes back to the
    // gallop.
    const Case cases[] = {{0.0f, "Idle0", kIdleHeight[0]}, {10.0f, "Gallop", kGallopHeight}};
    for (const Case& c : cases) {
        horse.horse->setFloat("Speed", c.speed);
        setup.run(1.0f);
        // Set twice before a frame: still one trigger, one jump.
        horse.horse->setTrigger("Jump");
        horse.horse->setTrigger("Jump");
        // 0.3 s is well inside the jump's 1.0 s, yet late enough for Body to be at the jump's full
        // height.
        setup.run(0.3f);
        EXPECT_EQ(horse.horse->currentState(), "Jump");
        EXPECT_NEAR(horse.bodyHeight(), kJumpHeight, 1e-4f);
        // This brings the time since the trigger to 1.3 s, past the end of the 1.0 s clip. Only
        // the state is compared here; the height is compared after the longer run below.
        setup.run(kJumpLength);
        EXPECT_EQ(horse.horse->currentState(), c.returnsTo) << "Speed " << c.speed;
        // The trigger was consumed: no second jump.
        setup.run(2.0f);
        EXPECT_EQ(horse.horse->currentState(), c.returnsTo) << "Speed " << c.speed;
        EXPECT_NEAR(horse.bodyHeight(), c.height, 1e-4f) << "Speed " << c.speed;
    }
}

TEST_F(HorseController, AResetTriggerTakesNoTransition) {
    horse.horse->setTrigger("Jump");
    horse.horse->resetTrigger("Jump");
    // Half a second is shorter than the 1.0 s jump, so a jump that had started would still be
    // playing. Finding Idle0 therefore means none was taken, not that one has already ended.
    setup.run(0.5f);
    EXPECT_EQ(horse.horse->currentState(), "Idle0");
}

TEST_F(HorseController, TheJockeyRidesAndJumpsOnTheSameParameters) {
    // The helpers on MiniHorse pass the value to both controllers; the jockey's controller has
    // parameters of its own and would not see one set on the horse's alone.
    horse.setFloat("Speed", 10.0f);
    setup.run(1.0f);
    EXPECT_EQ(horse.jockey->currentState(), "Ride");
    EXPECT_NEAR(horse.torsoHeight(), kJockeyHeight[1], 1e-4f);
    horse.trigger("Jump");
    setup.run(0.3f);
    EXPECT_NEAR(horse.torsoHeight(), kJockeyHeight[2], 1e-4f);
    // The speed drops while the jockey is still in the 0.8 s jump. By the next check the jump is
    // over, and the jockey must settle in Idle rather than in the Ride it jumped from.
    horse.setFloat("Speed", 0.0f);
    setup.run(2.0f);
    EXPECT_EQ(horse.jockey->currentState(), "Idle");
    EXPECT_NEAR(horse.torsoHeight(), kJockeyHeight[0], 1e-4f);
}

TEST_F(HorseController, ATimeScaleOfZeroFreezesAnimation) {
    setup.run(0.5f);
    horse.horse->setFloat("Speed", 10.0f);
    horse.horse->setTrigger("Jump");
    // World frames still run at this scale, but no game time passes in them, so neither the new
    // speed nor the trigger may change the state.
    setup.world.clock().setTimeScale(0.0f);
    setup.run(1.0f);
    EXPECT_EQ(horse.horse->currentState(), "Idle0");
    EXPECT_NEAR(horse.bodyHeight(), kIdleHeight[0], 1e-4f);
    setup.world.clock().setTimeScale(1.0f);
    // Nothing is set again after the clock restarts: the trigger has to survive the frozen frames
    // and start the jump now.
    setup.run(0.3f);
    EXPECT_EQ(horse.horse->currentState(), "Jump");
}

TEST_F(HorseController, WithPosingOffTheStatesRunOnAndTheNodesHoldStill) {
    setup.run(0.5f);
    const float before = horse.bodyHeight();
    // Posing belongs to the animation system, not to a controller. The controllers go on taking
    // parameters and changing states, while the nodes are no longer written.
    setup.system.setPosing(false);
    horse.horse->setFloat("Speed", 10.0f);
    horse.trigger("Jump");
    setup.run(0.3f);
    EXPECT_EQ(horse.horse->currentState(), "Jump");
    // An exact comparison is right here, because a node that nobody writes keeps the very same
    // value.
    EXPECT_EQ(horse.bodyHeight(), before);
    // Back on, the pose is the one the clip has reached, as if it had been posed all along.
    setup.system.setPosing(true);
    // This is two frames. Body must already be at 3.0, so the pose may not blend in from the
    // height it held while posing was off.
    setup.run(0.02f);
    EXPECT_NEAR(horse.bodyHeight(), kJumpHeight, 1e-4f);
}

TEST_F(HorseController, ParametersAreFoundByNameAndOfTheirKind) {
    horse.horse->setFloat("Speed", 3.5f);
    horse.horse->setInteger("State", 2);
    EXPECT_FLOAT_EQ(horse.horse->getFloat("Speed"), 3.5f);
    EXPECT_EQ(horse.horse->getInteger("State"), 2);

    // The capture starts after the valid calls, so the count below covers the mistaken ones alone.
    engine::LogCapture capture(setup.world.log());
    horse.horse->setFloat("Sped", 1.0f);
    horse.horse->setFloat("Sped", 2.0f);
    EXPECT_FLOAT_EQ(horse.horse->getFloat("Sped"), 0.0f);
    // Gallop is the name of a state and a clip, but not of a parameter.
    horse.horse->setBool("Gallop", true);
    horse.horse->setFloat("State", 1.0f);  // an int parameter: left alone
    EXPECT_EQ(horse.horse->getInteger("State"), 2);

    // Five mistaken calls give three lines: both writes and the read of 'Sped' share one warning,
    // so a wrong name used in every frame does not flood the log.
    ASSERT_EQ(capture.lines().size(), 3u);
    for (const auto& line : capture.lines()) EXPECT_EQ(line.level, engine::LogLevel::Warning);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "no parameter 'Sped'"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "no parameter 'Gallop'"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "'State' is of kind int, not float"));
    // The warning also names the object that holds the controller, which tells where to look when
    // several horses are running.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Horse"));
}

TEST_F(HorseController, ClipsAreTheDescriptionsListFoundInTheModel) {
    struct Expected {
        const char* name;
        float length;
    };
    auto names = [](const engine::AnimationController& c) {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& clip : c.clips()) out.emplace_back(clip->name(), clip->length());
        return out;
    };
    using List = std::vector<std::pair<std::string, float>>;
    // The comparison covers order and length too. The model holds eight clips; the horse's
    // controller takes its five and the jockey's its three, although the clips sit on the root and
    // the jockey's controller on a node below it.
    EXPECT_EQ(names(*horse.horse), (List{{"Idle0", 2.0f},
                                         {"Idle1", 2.0f},
                                         {"Idle2", 2.0f},
                                         {"Gallop", testing_support::kGallopLength},
                                         {"Jump", kJumpLength}}));
    EXPECT_EQ(names(*horse.jockey), (List{{"JockeyIdle", 2.0f},
                                          {"JockeyRide", testing_support::kGallopLength},
                                          {"JockeyJump", 0.8f}}));
}

TEST(HorseWithoutANode, WarnsOnceAndAnimatesTheRest) {
    AnimWorld setup;
    // The capture must exist before the horse is built, so that a warning given during
    // construction is counted as well.
    engine::LogCapture capture(setup.world.log());
    MiniHorse horse(setup.world, /*withNeck=*/false);
    horse.horse->setFloat("Speed", 10.0f);
    setup.run(1.0f);
    EXPECT_NEAR(horse.bodyHeight(), kGallopHeight, 1e-4f);
    int warnings = 0;
    for (const auto& line : capture.lines()) {
        warnings += line.text.find("'Body/Neck'") != std::string::npos ? 1 : 0;
    }
    // Gallop, the one clip that moves Neck, has been running for sixty frames by now, so a warning
    // per frame would show as a larger count.
    EXPECT_EQ(warnings, 1);
}

}  // namespace
