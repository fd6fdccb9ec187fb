// The menus crossed from the first screen to a training race with the pad alone, and with the
// keyboard's focus alone: the tutorial closed, PLAY, back HOME and PLAY again, TRAIN and START,
// each reached by moving the focus and pressed where it stands. Headless, in the real scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/PlayerData.h"
#include "game/race/RaceController.h"
#include "tests/game/race/RaceScene.h"
#include "tests/support/VirtualPad.h"

namespace {

using testing_support::kRaceFrame;

enum class Act { Next, Press, Back };

class MenusByFocus : public testing_support::RaceScene {
protected:
    MenusByFocus() : RaceScene(false, true) {}
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->runFrame(kRaceFrame);
    }
    // One tap of the pad's button, or of the key, a frame down and a frame up; then a moment for
    // what it opened.
    void act(Act what) {
        if (byPad) {
            const SDL_GameControllerButton button = what == Act::Next
                                                        ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                                    : what == Act::Press ? SDL_CONTROLLER_BUTTON_A
                                                                         : SDL_CONTROLLER_BUTTON_B;
            pad.button(button, true);
            frames(1);
            pad.button(button, false);
        } else {
            const engine::Key key = what == Act::Next    ? engine::Key::Tab
                                    : what == Act::Press ? engine::Key::Enter
                                                         : engine::Key::Escape;
            platform->input().keyDown(key);
            frames(1);
            platform->input().keyUp(key);
        }
        frames(20);
    }
    std::string focused() const {
        const engine::Button* button = world->service<engine::UiSystem>()->focusedButton();
        return button ? button->object().name() : "";
    }
    // Moves the focus on until it stands on `name`, and presses it.
    void pressVia(const std::string& name) {
        for (int i = 0; i < 20 && focused() != name; ++i) act(Act::Next);
        ASSERT_EQ(focused(), name);
        act(Act::Press);
    }
    bool shown(const char* path) const {
        const engine::SceneObject* object = world->findObject(path);
        return object && object->activeInHierarchy();
    }

    void crossToATrainingRace();

    bool byPad = true;  // else the keys
    testing_support::VirtualPad pad;
};

void MenusByFocus::crossToATrainingRace() {
    for (int i = 0; i < 600 && !shown("Menu/MainMenu"); ++i) frames(1);
    ASSERT_TRUE(shown("Menu/MainMenu"));
    frames(30);
    // A new player is shown how to ride first: Enter's button there, with no focus yet.
    ASSERT_TRUE(shown("TutorialPanel"));
    act(Act::Press);
    EXPECT_FALSE(shown("TutorialPanel"));

    act(Act::Next);
    EXPECT_EQ(focused(), "Play");  // shown on Enter's button, not moved
    act(Act::Press);
    ASSERT_TRUE(shown("Menu/BeforRaceMenu"));
    EXPECT_EQ(focused(), "");  // a new screen: out of sight again
    act(Act::Back);
    ASSERT_TRUE(shown("Menu/MainMenu"));
    pressVia("Play");
    ASSERT_TRUE(shown("Menu/BeforRaceMenu"));

    pressVia("Train");
    EXPECT_EQ(game::PlayerData::instance->raceType, game::RaceType::Train);
    pressVia("Start");
    for (int i = 0; i < 900 && !world->findComponent<game::RaceController>(); ++i) frames(1);
    EXPECT_NE(world->findComponent<game::RaceController>(), nullptr);
    EXPECT_EQ(game::PlayerData::instance->raceType, game::RaceType::Train);
}

TEST_F(MenusByFocus, FromTheFirstScreenToATrainingRaceByThePad) {
    crossToATrainingRace();
}

TEST_F(MenusByFocus, FromTheFirstScreenToATrainingRaceByTheKeys) {
    byPad = false;
    crossToATrainingRace();
}

}  // namespace
