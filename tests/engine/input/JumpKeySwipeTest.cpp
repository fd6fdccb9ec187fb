// The jump key and scripted swipes, read the way the player's horse reads a jump swipe: a press
// of the primary pointer, then a rise of more than 10 pixels between two frames with one finger.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputState.h"
#include "engine/input/JumpKeySwipe.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::InputScript;
using engine::InputState;
using engine::Key;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// Counts the jumps a horse would start from the input of each frame.
class JumpReader {
public:
    void read(const InputState& input) {
        if (tracking_) {
            const float y = input.primaryPosition().y;
            if (y - lastY_ > 10.0f) {
                if (input.touchCount() <= 1) ++jumps;
                tracking_ = false;
            }
            lastY_ = y;
        }
        if (input.primaryWentDown() && !tracking_) {
            tracking_ = true;
            lastY_ = input.primaryPosition().y;
        } else if (input.primaryWentUp()) {
            tracking_ = false;
        }
    }
    int jumps = 0;

private:
    bool tracking_ = false;
    float lastY_ = 0.0f;
};

// Script player, input and jump key in the order the program joins them.
struct Rig {
    explicit Rig(std::string_view text, Vec2 screen = {1920, 1080}) {
        input.setScreenSize(screen);
        std::optional<InputScript> script = InputScript::parse(text, "test.script", world.log());
        EXPECT_TRUE(script);
        if (!script) return;
        player.emplace(std::move(*script), input, world.clock());
        world.addSystem(*player);
        world.addSystem(input);
        world.addSystem(jumpKey);
    }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.runFrame(kFrame);
            reader.read(input);
        }
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    InputState input;
    engine::JumpKeySwipe jumpKey{input, world.clock()};
    std::optional<engine::InputScriptPlayer> player;
    JumpReader reader;
};

TEST(JumpKey, SpaceSwipesUpFromTheMiddleOverThreeFrames) {
    Rig rig("0 keydown Space\n", {1000, 500});
    const InputState& input = rig.input;
    rig.frames();
    EXPECT_TRUE(input.keyWentDown(Key::Space));
    EXPECT_FALSE(input.primaryHeld());

    rig.frames();  // the press, clear of the buttons in the bottom corners
    EXPECT_TRUE(input.primaryWentDown());
    EXPECT_EQ(input.primaryPosition(), Vec2(500, 200));
    EXPECT_EQ(input.touchCount(), 1);

    rig.frames();  // the rise, all within one frame
    EXPECT_FALSE(input.primaryWentDown());
    EXPECT_TRUE(input.primaryHeld());
    EXPECT_EQ(input.primaryPosition(), Vec2(500, 240));
    EXPECT_EQ(rig.reader.jumps, 1);

    rig.frames();
    EXPECT_TRUE(input.primaryWentUp());
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(rig.jumpKey.swiping());

    rig.frames(30);  // Space is still held: no more swipes
    EXPECT_EQ(rig.reader.jumps, 1);
}

TEST(JumpKey, OnlyAQuickSwipeOrAFreshSpacePressJumps) {
    struct Case {
        const char* name;
        const char* script;
        int jumps;
    };
    // At 60 frames a second; the default screen is 1920 x 1080.
    const Case cases[] = {
        {"a quick scripted swipe", "0 swipe 0 50% 40% 50% 50% 0.05\n", 1},
        {"a zero-length scripted swipe", "0 swipe 0 960 400 960 420 0\n", 1},
        {"a slow swipe, 6 pixels a frame", "0 swipe 0 960 400 960 700 0.8333\n", 0},
        {"a swipe down", "0 swipe 0 50% 60% 50% 40% 0.05\n", 0},
        {"Space pressed twice within a swipe",
         "0 keydown Space\n0 keyup Space\n"
         "0.02 keydown Space\n",
         1},
        {"Space pressed twice, apart", "0 hold Space 0.05\n0.5 hold Space 0.05\n", 2},
        {"Space while a finger holds the primary pointer",
         "0 press 0 100 100\n"
         "0.1 keydown Space\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.script);
        rig.frames(90);
        EXPECT_EQ(rig.reader.jumps, c.jumps);
        EXPECT_TRUE(rig.player && rig.player->finished());
    }
}

}  // namespace
