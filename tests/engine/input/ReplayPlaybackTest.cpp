// A recording played back into a fresh world gives every frame the same input, clock and random
// draws as the recorded run, from what was held where the recorded scene started.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/ReplayFeeder.h"
#include "engine/input/ReplayRecorder.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Key;

// What a frame of the race looked like to the game.
struct Seen {
    double time;
    size_t pointerEvents;
    bool primaryHeld;
    bool upHeld;
    bool f9WentDown;
    float draw;
    bool operator==(const Seen&) const = default;
};

Seen seen(engine::World& world, const engine::InputState& input) {
    return {world.clock().time(),   input.events().size(),      input.primaryHeld(),
            input.keyHeld(Key::Up), input.keyWentDown(Key::F9), world.random().value()};
}

TEST(ReplayPlayback, RidesTheRecordedFramesAgain) {
    testing_support::TestScenes scenes;
    scenes.write("menu", R"({"objects": []})");
    scenes.write("race", R"({"objects": []})");
    engine::ComponentRegistry registry;

    std::vector<Seen> recorded;
    engine::Replay replay;
    {
        engine::World world(scenes.settings(), registry, 99);
        engine::InputState input;
        engine::ReplayRecorder recorder(world, input);
        world.addSystem(input);
        world.addSystem(recorder);
        recorder.watch("race", [] { return engine::ReplayRecorder::Progress{{"wins", 3}}; });
        ASSERT_TRUE(world.loadSceneNow("menu"));
        input.keyDown(Key::Up);  // held from the menu into the race
        world.runFrame(0.021f);
        ASSERT_TRUE(world.loadSceneNow("race"));
        const float lengths[] = {0.016f, 0.033f, 0.016f, 0.016f, 0.016f, 0.05f};
        for (size_t i = 0; i < std::size(lengths); ++i) {
            if (i == 1) input.pointerDown(0, {10.0f, 20.0f});
            if (i == 2) input.keyDown(Key::F9);  // the bug report's key is not part of the race
            if (i == 5) input.pointerUp(0, {10.0f, 25.0f});
            world.runFrame(lengths[i]);
            recorded.push_back(seen(world, input));
        }
        recorder.finish();
        ASSERT_TRUE(recorder.last());
        replay = *recorder.last();
    }
    EXPECT_EQ(replay.frameCount(), 6u);
    EXPECT_EQ(replay.frames.size(), 4u) << "frames of one length without input make one run";
    ASSERT_EQ(replay.held.size(), 1u);
    EXPECT_EQ(replay.held[0].key, Key::Up);
    EXPECT_EQ(replay.value("wins"), 3);

    engine::World world(scenes.settings(), registry, 12345);
    engine::InputState input;
    engine::ReplayFeeder feeder(replay, world, input);
    world.addSystem(feeder);
    world.addSystem(input);
    ASSERT_TRUE(world.loadSceneNow("menu"));
    ASSERT_TRUE(world.loadSceneNow("race"));
    std::vector<Seen> played;
    while (const std::optional<float> seconds = feeder.nextFrameSeconds()) {
        world.runFrame(*seconds);
        played.push_back(seen(world, input));
    }
    recorded[2].f9WentDown = false;
    EXPECT_EQ(played, recorded);
}

}  // namespace
