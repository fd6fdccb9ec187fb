// Playing a script into the input by the unscaled clock, inside a real frame loop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputState.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::InputScript;
using engine::InputScriptPlayer;
using engine::InputState;
using engine::Key;
using engine::Vec2;

constexpr float kFrame = 0.1f;  // long frames keep the frame numbers easy to read

// A world whose systems are the script player followed by the input, as the program has them.
class Playing : public testing::Test {
protected:
    void play(std::string_view text) {
        std::optional<InputScript> script = InputScript::parse(text, "test.script", world.log());
        ASSERT_TRUE(script);
        player.emplace(std::move(*script), input, world.clock());
        world.addSystem(*player);
        world.addSystem(input);
    }
    // Runs frames up to and including `frame`, the first being 1.
    void runTo(int frame) {
        while (frameNumber < frame) {
            world.runFrame(kFrame);
            ++frameNumber;
        }
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    InputState input;
    std::optional<InputScriptPlayer> player;
    int frameNumber = 0;
};

TEST_F(Playing, EachEventShowsInTheFirstFrameWhoseClockHasReachedIt) {
    input.setScreenSize({800, 600});
    play(
        "0    press   0 25% 50%\n"
        "0.15 move    0 300 300\n"  // between two frames: the later one
        "0.3  release 0 300 300\n"  // on a frame's clock: that very frame
        "0.3  keydown A\n"
        "0.5  keyup   A\n");
    runTo(1);
    EXPECT_TRUE(input.primaryWentDown());
    EXPECT_EQ(input.primaryPosition(), Vec2(200, 300));
    runTo(2);
    EXPECT_FALSE(input.primaryWentDown());
    EXPECT_EQ(input.primaryPosition(), Vec2(300, 300));
    EXPECT_EQ(input.events().size(), 1u);
    runTo(3);
    EXPECT_TRUE(input.primaryWentUp());
    EXPECT_TRUE(input.keyWentDown(Key::A));
    runTo(4);
    EXPECT_TRUE(input.keyHeld(Key::A));
    EXPECT_FALSE(player->finished());
    runTo(5);
    EXPECT_TRUE(input.keyWentUp(Key::A));
    EXPECT_TRUE(player->finished());
}

TEST_F(Playing, APausedGameStillPlaysItsScript) {
    play("0.5 hold Space 0.5\n");
    world.clock().setTimeScale(0.0f);
    runTo(4);
    EXPECT_FALSE(input.keyHeld(Key::Space));
    runTo(5);
    EXPECT_TRUE(input.keyWentDown(Key::Space));
    runTo(10);
    EXPECT_TRUE(input.keyWentUp(Key::Space));
    EXPECT_DOUBLE_EQ(world.clock().time(), 0.0);
}

TEST_F(Playing, AScriptedSwipeMovesEveryFrameAndReleasesAfterArriving) {
    input.setScreenSize({1000, 1000});
    play(
        "0.1 swipe 0 50% 20% 50% 50% 0.3\n"
        "0.1 press 1 10 10\n");  // a second finger pressed in the same frame
    std::vector<Vec2> positions;
    std::vector<bool> down, up;
    for (int frame = 1; frame <= 6; ++frame) {
        runTo(frame);
        positions.push_back(input.primaryPosition());
        down.push_back(input.primaryWentDown());
        up.push_back(input.primaryWentUp());
    }
    EXPECT_EQ(down, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, false, false, false, true, false}));
    const float ys[] = {200, 300, 400, 500, 500, 500};
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_FLOAT_EQ(positions[i].x, 500.0f);
        EXPECT_NEAR(positions[i].y, ys[i], 1e-3) << "frame " << i + 1;
    }
    EXPECT_TRUE(input.pointerHeld(1));
    EXPECT_TRUE(player->finished());
}

}  // namespace
