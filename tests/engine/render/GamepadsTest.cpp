// Game controllers read into the input: each button, stick direction and trigger as its key,
// the gap that keeps a stick from chattering, and pads plugged in and out while the game runs.
// SDL's virtual joystick stands in for a pad; nothing needs a display.

#include "engine/render/Gamepads.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "tests/support/TestScenes.h"
#include "tests/support/VirtualPad.h"

namespace {

using engine::Key;
using testing_support::VirtualPad;

// The pads and the input in the order the program joins them.
struct PadRig {
    PadRig() {
        world.addSystem(pads);
        world.addSystem(input);
    }
    void frame() { world.runFrame(1.0f / 60.0f); }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::InputState input;
    engine::Gamepads pads{input};
};

struct PadCase {
    const char* what;
    std::function<void(VirtualPad&, bool)> set;  // on, or back to rest
    Key key;
};

TEST(Gamepads, EachButtonStickDirectionAndTriggerHoldsItsKeyAndNothingElse) {
    auto button = [](SDL_GameControllerButton b) {
        return [b](VirtualPad& pad, bool on) { pad.button(b, on); };
    };
    auto axis = [](SDL_GameControllerAxis a, float share) {
        return [a, share](VirtualPad& pad, bool on) { pad.axis(a, on ? share : 0.0f); };
    };
    const PadCase cases[] = {
        {"d-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), Key::PadUp},
        {"d-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Key::PadDown},
        {"d-pad left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Key::PadLeft},
        {"d-pad right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Key::PadRight},
        {"A", button(SDL_CONTROLLER_BUTTON_A), Key::PadA},
        {"B", button(SDL_CONTROLLER_BUTTON_B), Key::PadB},
        {"X", button(SDL_CONTROLLER_BUTTON_X), Key::PadX},
        {"Y", button(SDL_CONTROLLER_BUTTON_Y), Key::PadY},
        {"Start", button(SDL_CONTROLLER_BUTTON_START), Key::PadStart},
        {"stick left", axis(SDL_CONTROLLER_AXIS_LEFTX, -0.8f), Key::PadLeft},
        {"stick right", axis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f), Key::PadRight},
        {"stick up", axis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f), Key::PadUp},
        {"stick down", axis(SDL_CONTROLLER_AXIS_LEFTY, 0.8f), Key::PadDown},
        {"left trigger", axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f), Key::PadLeftTrigger},
        {"right trigger", axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f), Key::PadRightTrigger},
    };
    PadRig rig;
    VirtualPad pad;
    rig.frame();
    EXPECT_EQ(rig.pads.connected(), 1);
    for (const PadCase& c : cases) {
        c.set(pad, true);
        rig.frame();
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            const auto key = static_cast<Key>(k);
            EXPECT_EQ(rig.input.keyHeld(key), key == c.key)
                << c.what << ": " << engine::keyName(key);
        }
        EXPECT_TRUE(rig.input.keyWentDown(c.key)) << c.what;
        c.set(pad, false);
        rig.frame();
        EXPECT_FALSE(rig.input.keyHeld(c.key)) << c.what;
        EXPECT_TRUE(rig.input.keyWentUp(c.key)) << c.what;
    }
}

TEST(Gamepads, AStickLetsGoOnlyWellBackFromWhereItPressed) {
    PadRig rig;
    VirtualPad pad;
    const std::pair<float, bool> steps[] = {
        {0.4f, false},  // short of the press
        {0.6f, true},   // past it
        {0.4f, true},   // back, but not past the release
        {0.2f, false},  // past the release
        {0.4f, false},
    };
    for (const auto& [share, held] : steps) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, share);
        rig.frame();
        EXPECT_EQ(rig.input.keyHeld(Key::PadRight), held) << share;
    }
    // The d-pad and the stick hold one key: it goes up when both have let go.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    rig.frame();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    rig.frame();
    EXPECT_TRUE(rig.input.keyHeld(Key::PadRight));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    rig.frame();
    EXPECT_FALSE(rig.input.keyHeld(Key::PadRight));
}

TEST(Gamepads, PadsPluggedInLaterAreReadAndOnesPulledOutLetGo) {
    PadRig rig;
    rig.frame();
    EXPECT_EQ(rig.pads.connected(), 0);

    VirtualPad first;
    first.button(SDL_CONTROLLER_BUTTON_A, true);
    rig.frame();
    EXPECT_EQ(rig.pads.connected(), 1);
    EXPECT_TRUE(rig.input.keyHeld(Key::PadA));

    // A second pad holds A too: the key stays down until neither does.
    {
        VirtualPad second;
        second.button(SDL_CONTROLLER_BUTTON_A, true);
        rig.frame();
        EXPECT_EQ(rig.pads.connected(), 2);
        first.unplug();
        rig.frame();
        EXPECT_EQ(rig.pads.connected(), 1);
        EXPECT_TRUE(rig.input.keyHeld(Key::PadA));
        EXPECT_FALSE(rig.input.keyWentUp(Key::PadA));
    }
    rig.frame();
    EXPECT_EQ(rig.pads.connected(), 0);
    EXPECT_FALSE(rig.input.keyHeld(Key::PadA));
    EXPECT_TRUE(rig.input.keyWentUp(Key::PadA));
}

}  // namespace
