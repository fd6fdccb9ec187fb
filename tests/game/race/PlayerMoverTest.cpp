// The player's horse: throttle, stamina and exhaustion, the gallop sound, contacts, turning and
// the swipe jump, on a horse standing in a world with the whole platform (no agent, so only the
// mover's own numbers change unless physics takes the horse; the jumps' own horse has one, off
// any navigation mesh).

#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Platform.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/race/PlayerMover.h"
#include "tests/game/race/JumpClipHorse.h"
#include "tests/game/race/PlatformWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Rider : public testing::Test, protected testing_support::PlatformWorld {
protected:
    Rider() : Rider(std::nullopt) {}
    // With a jump clip of that length (none for 0) and a navigation agent, as in a race.
    explicit Rider(std::optional<float> jumpSeconds) {
        horse.setTag("Horse");
        auto& body = horse.add<engine::RigidBody>();
        body.setMass(200.0f);
        body.setKinematic(true);
        body.setUseGravity(false);
        auto& trigger = horse.add<engine::BoxCollider>();
        trigger.setTrigger(true);
        trigger.setSize({1.3f, 1.8f, 2.7f});
        trigger.setCenter({0.0f, 1.0f, 0.0f});
        if (jumpSeconds) testing_support::giveJumpClip(world, horse, *jumpSeconds);
        mover = &horse.add<game::PlayerMover>();
        mover->maxSpeed = 15.0f;
        mover->maxStamina = 45.0f;
        mover->maxAcceleration = 7.5f;
        if (jumpSeconds) mover->agent = &horse.add<engine::NavAgent>();
        audio = &horse.add<engine::AudioSource>();
        audio->setClip(platform.audio().loadClip("sounds/gallop.wav"));
        mover->setEnabled(false);
        mover->setEnabled(true);  // as at "START"
        world.runFrame(kFrame);
    }
    void ride(float seconds, float x, float y = 0.0f) {
        mover->x = x;
        mover->y = y;
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) world.runFrame(kFrame);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(kFrame);
    }
    // One finger up the screen by 11 pixels within a frame.
    void swipeUp() {
        auto& input = platform.input();
        input.pointerDown(0, {900, 400});
        world.runFrame(kFrame);
        input.pointerMove(0, {900, 411});
        world.runFrame(kFrame);
        input.pointerUp(0, {900, 411});
    }

    engine::SceneObject& horse = world.createObject("horse");
    game::PlayerMover* mover = nullptr;
    engine::AudioSource* audio = nullptr;
};

TEST_F(Rider, FullThrottleSpendsStaminaFasterAboveEightyPercent) {
    ride(1.0f, 1.0f);
    EXPECT_NEAR(mover->GetCurrentSpeed(), 7.5f, 0.15f);
    EXPECT_FALSE(mover->isAlarmSpeed);
    // -2 a second for the throttle, +1 for riding below 80 % (not while standing, below 1).
    EXPECT_NEAR(mover->GetCurrentStamina(), 45.0f - 2.0f + 1.0f * (1.0f - 8.0f / 60.0f), 0.1f);
    ride(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(mover->GetCurrentSpeed(), 15.0f);
    EXPECT_TRUE(mover->isAlarmSpeed);
    const float before = mover->GetCurrentStamina();
    ride(1.0f, 1.0f);  // at the top: -2 throttle, -2 riding load
    EXPECT_NEAR(mover->GetCurrentStamina(), before - 4.0f, 0.1f);
}

TEST_F(Rider, AnExhaustedHorseHoversAtEightyPercentOfItsTopSpeed) {
    ride(30.0f, 1.0f);  // long enough to use every bit of stamina
    EXPECT_NEAR(mover->GetCurrentStamina(), 0.0f, 0.1f);
    EXPECT_NEAR(mover->GetCurrentSpeed(), 0.8f * 15.0f, 0.2f);
    ride(5.0f, 1.0f);
    EXPECT_NEAR(mover->GetCurrentSpeed(), 0.8f * 15.0f, 0.2f);
}

TEST_F(Rider, BrakingRestoresStaminaOnlyWhileMovingAndEndsJustBelowZero) {
    ride(2.0f, 1.0f);
    ride(3.0f, 0.0f);  // at the top speed with no throttle: -2 a second
    const float drained = mover->GetCurrentStamina();
    EXPECT_LT(drained, 38.0f);
    // Half a second of braking from 15: +4 a second for the brake, and the riding load -2 a
    // second above 12 (0.4 s), +1 below it (0.1 s).
    ride(0.5f, -1.0f);
    EXPECT_NEAR(mover->GetCurrentStamina(), drained + 2.0f - 0.8f + 0.1f, 0.15f);
    ride(3.0f, -1.0f);  // down to a halt, slightly below 0 at most one frame's braking
    EXPECT_LE(mover->GetCurrentSpeed(), 0.0f);
    EXPECT_GT(mover->GetCurrentSpeed(), -7.5f * kFrame - 1e-4f);
    const float halted = mover->GetCurrentStamina();
    ride(1.0f, -1.0f);  // standing: braking needs a speed above 0, riding load does not run
    EXPECT_FLOAT_EQ(mover->GetCurrentStamina(), halted);
}

TEST_F(Rider, TheGallopSoundStartsAboveSixAndItsPitchFollowsTheSpeed) {
    engine::LogCapture log(world.log());
    ride(0.8f, 1.0f);  // 6 units a second after 0.8 s
    EXPECT_FALSE(audio->isPlaying());
    ride(0.1f, 1.0f);
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_TRUE(audio->loop());
    EXPECT_EQ(log.count("startPlay"), 1);
    EXPECT_NEAR(audio->pitch(), mover->GetCurrentSpeed() / 15.0f, 1e-5f);
    ride(2.0f, -1.0f);
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_EQ(log.count("endPlay"), 1);
}

TEST_F(Rider, TouchingABorderCostsOneStepOfAcceleration) {
    ride(1.0f, 1.0f);
    mover->x = 0.0f;
    world.runFrame(kFrame);
    const float speed = mover->GetCurrentSpeed();
    auto& border = world.createObject("border");
    border.setTag("Border");
    border.transform().setPosition({0.0f, 1.0f, 0.0f});
    border.add<engine::BoxCollider>().setSize({4.0f, 2.0f, 4.0f});
    for (int i = 0; i < 6; ++i) world.runFrame(kFrame);  // one entry, however long the overlap
    EXPECT_NEAR(mover->GetCurrentSpeed(), speed - 7.5f * 0.02f, 1e-4f);
}

TEST_F(Rider, TurnsAtStandstillAndJumpsOnlyOnAOneFingerSwipe) {
    ride(1.0f, 0.0f, 0.8f);
    EXPECT_GT(horse.transform().eulerAngles().y, 30.0f);  // turning works standing still
    ride(1.0f, 1.0f);
    auto& input = platform.input();
    input.pointerDown(1, {1800, 100});  // a finger on a button
    input.pointerDown(0, {900, 400});
    world.runFrame(kFrame);
    input.pointerMove(0, {900, 450});
    world.runFrame(kFrame);
    EXPECT_FALSE(mover->jumping());  // two fingers: no jump, and the tracking ends
    input.pointerUp(0, {900, 450});
    input.pointerUp(1, {1800, 100});
    world.runFrame(kFrame);
    input.pointerDown(0, {900, 400});
    world.runFrame(kFrame);
    input.pointerMove(0, {900, 411});
    world.runFrame(kFrame);
    EXPECT_TRUE(mover->jumping());
    EXPECT_FALSE(horse.find<engine::RigidBody>()->isKinematic());
}

class RiderJump : public Rider, public testing::WithParamInterface<float> {
protected:
    RiderJump() : Rider(GetParam()) {}
};

TEST_P(RiderJump, TheAgentAndTheKinematicBodyComeBackWhenTheJumpClipEnds) {
    ride(1.0f, 1.0f);  // swipes count only on a moving horse
    swipeUp();
    ASSERT_TRUE(mover->jumping());
    auto& body = *horse.find<engine::RigidBody>();
    EXPECT_FALSE(mover->agent->enabled());
    EXPECT_TRUE(body.useGravity());
    const auto jump = testing_support::jumpFrames(GetParam(), kFrame);
    frames(jump.stillUp);
    EXPECT_TRUE(mover->jumping());
    EXPECT_FALSE(body.isKinematic());
    frames(jump.landed - jump.stillUp);
    EXPECT_FALSE(mover->jumping());
    EXPECT_TRUE(mover->agent->enabled());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());
}

INSTANTIATE_TEST_SUITE_P(JumpClip, RiderJump, testing::Values(0.0f, 0.9f),
                         testing_support::jumpClipCase);

}  // namespace
