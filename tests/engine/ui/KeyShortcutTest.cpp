// Keys holding buttons the way a pointer does: press, release and click in order, several keys
// on one button, a pointer and a key on the same button, and a pad's keys standing in for the
// keys they mean.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/ButtonScene.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Key;
using testing_support::Calls;

// "Left" in the bottom-left corner, held by the arrow or by A; "Odd" names a key that does not
// exist beside one that does, and shares A.
class KeyShortcuts : public testing::Test {
protected:
    KeyShortcuts() {
        engine::registerUiComponents(registry);
        registry.add<testing_support::ButtonJournal>("ButtonJournal");
        scenes.write(
            "race",
            R"({"objects": [
            {"name": "Game", "components": [{"type": "ButtonJournal"}, {"type": "EventSystem"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                // Left is drawn over Odd, after it in the hierarchy.
                testing_support::buttonObject(
                    "Odd", "[1, 0]", "[0, 0]",
                    R"(, {"type": "KeyShortcut", "fields": {"keys": ["Tap", "Enter", "A"]}})") +
                "," +
                testing_support::buttonObject(
                    "Left", "[0, 0]", "[0, 0]",
                    R"(, {"type": "KeyShortcut", "fields": {"keys": ["Left", "A"]}})") +
                "]}]}");
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        ui = std::make_unique<engine::UiSystem>(*world, input);
        world->addSystem(input);
        world->addSystem(*ui);
        engine::LogCapture capture(world->log());
        EXPECT_TRUE(world->loadSceneNow("race"));
        loadLog = capture.lines();
        journal = world->findObject("Game")->find<testing_support::ButtonJournal>();
        left = world->findObject("Canvas/Left")->find<engine::Button>();
    }
    Calls frame() {
        world->runFrame(1.0f / 60.0f);
        return std::exchange(journal->calls, {});
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::InputState input;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::UiSystem> ui;
    std::vector<engine::LogCapture::Line> loadLog;
    // Both pointers are borrowed from objects the world owns and are set once the scene has
    // loaded.
    testing_support::ButtonJournal* journal = nullptr;
    engine::Button* left = nullptr;
};

TEST_F(KeyShortcuts, AKeyPressesWhileHeldAndClicksWhenLetGo) {
    input.keyDown(Key::Left);
    EXPECT_EQ(frame(), (Calls{"press Left"}));
    EXPECT_TRUE(frame().empty());  // held: nothing more
    EXPECT_TRUE(left->held());
    input.keyUp(Key::Left);
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left"}));

    // A tap shorter than a frame is still a whole click.
    input.keyDown(Key::A);
    // Down and up both arrive before the frame runs, so the button has to see them in order rather
    // than just the key's final state, which is up.
    input.keyUp(Key::A);
    EXPECT_EQ(frame(), (Calls{"press Left", "release Left", "click Left"}));
}

TEST_F(KeyShortcuts, AKeyPressHoldsOneButtonOnlyTheTopmost) {
    input.keyDown(Key::A);
    EXPECT_EQ(frame(), (Calls{"press Left"}));
    input.keyUp(Key::A);
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left"}));
}

TEST_F(KeyShortcuts, TheButtonStaysHeldUntilTheLastOfItsKeysComesUp) {
    input.keyDown(Key::Left);
    EXPECT_EQ(frame(), (Calls{"press Left"}));
    input.keyDown(Key::A);
    EXPECT_TRUE(frame().empty());
    // The key that pressed the button comes up first while A is still down. Nothing may be
    // reported yet: the release belongs to the last key up, whichever key began the hold.
    input.keyUp(Key::Left);
    EXPECT_TRUE(frame().empty());
    input.keyUp(Key::A);
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left"}));
}

TEST_F(KeyShortcuts, APointerAndAKeyNeverPressTheButtonTwice) {
    // The pointer first: the key neither presses nor lets go.
    input.pointerDown(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"press Left"}));
    input.keyDown(Key::Left);
    EXPECT_TRUE(frame().empty());
    input.keyUp(Key::Left);
    EXPECT_TRUE(frame().empty());
    // Still the id of the pointer that pressed it, 0, so the key going down and up has not taken
    // the hold over.
    EXPECT_EQ(left->heldBy(), 0);
    input.pointerUp(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left"}));

    // The key first: the pointer does nothing.
    input.keyDown(Key::A);
    EXPECT_EQ(frame(), (Calls{"press Left"}));
    input.pointerDown(0, {100, 100});
    EXPECT_TRUE(frame().empty());
    // Let go over the button, which would be a click if this pointer held it. The key holds it, so
    // the release and the click wait for the key.
    input.pointerUp(0, {100, 100});
    EXPECT_TRUE(frame().empty());
    input.keyUp(Key::A);
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left"}));
}

TEST_F(KeyShortcuts, WhatBlocksAPointerBlocksAKeyAndAHeldKeyIsNeverLeftHolding) {
    left->interactable = false;
    input.keyDown(Key::Left);
    EXPECT_TRUE(frame().empty());
    // The key comes up before the button is made interactable again, so the next keyDown is a
    // fresh press and not a key already held.
    input.keyUp(Key::Left);
    EXPECT_TRUE(frame().empty());

    left->interactable = true;
    input.keyDown(Key::Left);
    EXPECT_EQ(frame(), (Calls{"press Left"}));
    // Switching the shortcut off lets go of the button, without a click.
    world->findObject("Canvas/Left")->find<engine::KeyShortcut>()->setEnabled(false);
    // Reads the journal without running a frame: the release has to come from within setEnabled
    // itself, not from the next update. Exchanging also empties the journal for the check below.
    EXPECT_EQ(std::exchange(journal->calls, {}), (Calls{"release Left"}));
    EXPECT_FALSE(left->held());
    // The key was still down when its shortcut went off. Letting it go now must add neither a
    // second release nor a late click.
    input.keyUp(Key::Left);
    EXPECT_TRUE(frame().empty());
}

TEST_F(KeyShortcuts, AnUnknownKeyNameIsReportedAndTheOthersStillWork) {
    int errors = 0;
    for (const auto& line : loadLog) {
        if (line.level != engine::LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find("'Tap'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("Odd"), std::string::npos) << line.text;
    }
    EXPECT_EQ(errors, 1);
    input.keyDown(Key::Enter);
    input.keyUp(Key::Enter);
    EXPECT_EQ(frame(), (Calls{"press Odd", "release Odd", "click Odd"}));
}

TEST_F(KeyShortcuts, APadsKeyPressesWhatTheKeyItMeansPresses) {
    // The d-pad for an arrow, A for Enter; X stands for nothing the buttons name.
    input.keyDown(Key::PadLeft);
    input.keyDown(Key::PadA);
    input.keyDown(Key::PadX);
    EXPECT_EQ(frame(), (Calls{"press Left", "press Odd"}));
    input.keyUp(Key::PadLeft);
    input.keyUp(Key::PadA);
    input.keyUp(Key::PadX);
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left", "release Odd", "click Odd"}));
    EXPECT_EQ(engine::padKeyFor(Key::Escape), Key::PadB);
    EXPECT_EQ(engine::keyNamed("padrighttrigger"), Key::PadRightTrigger);
}

}  // namespace
