// Knocking a hurdle's rail with real physics: a horse runs through the lowest rail, which turns
// into a solid falling body and lands on the ground; the triggers above it go off, the other
// rail and the solid parts stay as they were, and later entries change nothing.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/race/ObstacleDetailCollision.h"
#include "tests/game/track/TrackWorld.h"

namespace {

using engine::BoxCollider;
using engine::RigidBody;
using engine::SceneObject;
using game::ObstacleDetailCollision;
using track_test::Vec3;

constexpr float kRailThickness = 0.09f;

class EntryCounter : public engine::Component {
public:
    int entries = 0;

protected:
    void onTriggerEntered(engine::Collider&) override { ++entries; }
};

class Hurdle : public testing::Test {
protected:
    Hurdle() {
        track.ground();
        auto& obstacles = track.object("Obstacles", {0.0f, 0.0f, 0.0f});
        // Far to the side, where nothing runs: only the knock may switch it off.
        rootTrigger = &track.box(obstacles, Vec3(1.0f), true, {30.0f, 0.5f, 0.0f});
        hurdle = &track.object("hurdle", {0.0f, 0.0f, 0.0f}, &obstacles);
        hurdleTrigger = &track.box(*hurdle, {4.0f, 1.1f, 0.5f}, true, {0.0f, 0.55f, 0.0f});
        post = &track.box(*hurdle, {0.15f, 1.15f, 0.15f}, false, {2.1f, 0.575f, 0.0f});
        low = &rail("Rail0", 0.35f);
        high = &rail("Rail1", 0.95f);
        track.steps(1);
    }

    SceneObject& rail(const char* name, float height) {
        SceneObject& made = track.object(name, {0.0f, height, 0.0f}, hurdle);
        track.box(made, {4.0f, kRailThickness, kRailThickness}, true);
        made.add<ObstacleDetailCollision>();
        return made;
    }

    // A horse low enough to meet only the lowest rail, with a solid box and a larger trigger
    // box, as the race horses have.
    SceneObject& lowHorse(Vec3 at) {
        SceneObject& horse = track.horse("horse", at);
        track.box(horse, {0.9f, 0.4f, 1.0f}, false);
        track.box(horse, {1.0f, 0.45f, 1.2f}, true);
        return horse;
    }

    // Moves the horse on by `metres` a step until it has gone `steps` steps.
    void gallop(SceneObject& horse, float metres, int steps) {
        for (int i = 0; i < steps; ++i) {
            horse.transform().setPosition(horse.transform().position() + Vec3(0, 0, metres));
            track.steps(1);
        }
    }

    static size_t bodiesOn(const SceneObject& object) {
        size_t count = 0;
        for (const auto& component : object.components()) {
            if (dynamic_cast<const RigidBody*>(component.get())) ++count;
        }
        return count;
    }

    track_test::TrackWorld track;
    BoxCollider* rootTrigger = nullptr;
    SceneObject* hurdle = nullptr;
    BoxCollider* hurdleTrigger = nullptr;
    BoxCollider* post = nullptr;
    SceneObject* low = nullptr;
    SceneObject* high = nullptr;
};

TEST_F(Hurdle, AKnockedRailFallsOntoTheGroundAndOnlyTheTriggersAboveItGoOff) {
    SceneObject& horse = lowHorse({0.0f, 0.35f, -2.0f});
    int step = 0;
    while (!low->find<RigidBody>() && step < 40) {
        gallop(horse, 0.16f, 1);  // 8 m/s
        ++step;
    }
    ASSERT_NE(low->find<RigidBody>(), nullptr) << "the horse never knocked the rail";
    const RigidBody& body = *low->find<RigidBody>();
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.useGravity());
    EXPECT_EQ(body.mass(), ObstacleDetailCollision::kKnockedPieceMass);
    auto* lowBox = low->find<BoxCollider>();
    EXPECT_FALSE(lowBox->isTrigger());
    EXPECT_TRUE(lowBox->enabled());
    EXPECT_FALSE(hurdleTrigger->enabled());
    EXPECT_FALSE(rootTrigger->enabled());
    EXPECT_TRUE(post->enabled());
    auto* highBox = high->find<BoxCollider>();
    EXPECT_TRUE(highBox->enabled());
    EXPECT_TRUE(highBox->isTrigger());
    EXPECT_EQ(high->find<RigidBody>(), nullptr);

    // The knock came during a step; the simulation takes the new body at the next one.
    const Vec3 knockedAt = low->transform().position();
    gallop(horse, 0.16f, 1);
    EXPECT_NE(low->transform().position(), knockedAt);

    gallop(horse, 0.16f, 60);  // on and away
    track.steps(240);
    const Vec3 rest = low->transform().position();
    EXPECT_GT(rest.y, 0.0f);  // on the ground, not through it
    EXPECT_LT(rest.y, 0.5f * kRailThickness * 1.5f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_LT(std::abs(rest.z), 8.0f);  // swept a few metres on, not flung
    EXPECT_EQ(high->transform().position(), Vec3(0.0f, 0.95f, 0.0f));
}

TEST_F(Hurdle, LaterEntriesOnAKnockedRailAddNoSecondBody) {
    engine::LogCapture log(track.world->log());
    auto& counter = low->add<EntryCounter>();
    track.steps(1);
    // Both of the horse's boxes enter in one step: two reports, one body.
    SceneObject& horse = lowHorse({0.0f, 0.35f, -1.0f});
    gallop(horse, 0.5f, 1);
    EXPECT_EQ(counter.entries, 2);
    ASSERT_EQ(bodiesOn(*low), 1u);
    gallop(horse, 0.16f, 60);
    track.steps(200);
    counter.entries = 0;
    // A trigger that comes down onto the fallen rail sets it off once more.
    SceneObject& hoof = track.horse("hoof", low->transform().position() + Vec3(0, 1.0f, 0));
    track.box(hoof, Vec3(0.3f), true);
    track.steps(1);
    hoof.transform().setPosition(low->transform().position());
    track.steps(2);
    EXPECT_EQ(counter.entries, 1);
    EXPECT_EQ(bodiesOn(*low), 1u);
    EXPECT_FALSE(low->find<BoxCollider>()->isTrigger());
    EXPECT_TRUE(high->find<BoxCollider>()->isTrigger());
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, ""));
}

}  // namespace
