// A whole race ridden with a game controller alone, headless: the stick steers, the right
// trigger speeds up, Y jumps, Start pauses and resumes (and the d-pad and A work the pause
// panel, never the race's own buttons), and at the end B turns the rate prompt down and A
// continues to the menu. The rider (PadRider) answers only through SDL's virtual pad.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Platform.h"
#include "engine/app/RateDialog.h"
#include "engine/core/GameClock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/pad/PadRider.h"
#include "tests/game/race/RaceScene.h"
#include "tests/support/VirtualPad.h"

namespace {

using testing_support::kRaceFrame;
using testing_support::PadRider;
using testing_support::VirtualPad;

class PadRace : public testing_support::RaceScene {
protected:
    PadRace() : RaceScene(false, true) {}
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->runFrame(kRaceFrame);
    }
    // Down one frame, up the next.
    void tap(SDL_GameControllerButton button) {
        pad.button(button, true);
        frames(1);
        pad.button(button, false);
        frames(1);
    }
    std::string focused() const {
        const engine::Button* button = world->service<engine::UiSystem>()->focusedButton();
        return button ? button->object().name() : "";
    }
    bool showing(const char* path) const {
        const engine::SceneObject* object = world->findObject(path);
        return object && object->activeInHierarchy();
    }

    VirtualPad pad;
};

TEST_F(PadRace, ARaceIsRiddenToTheEndWithThePadAlone) {
    game::RaceController& raceShown = start(0, game::RaceType::Race);
    PadRider rider(pad, raceShown);
    bool paused = false;
    const int limit = static_cast<int>(600.0f / kRaceFrame);
    for (int frame = 0; frame < limit && !race->raceEnded(); ++frame) {
        if (frame == static_cast<int>(20.0f / kRaceFrame) && !paused) {
            // The race's own buttons keep the d-pad: no focus shows on them.
            tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            EXPECT_EQ(focused(), "");
            // Start pauses and resumes, whatever else the pad holds.
            tap(SDL_CONTROLLER_BUTTON_START);
            EXPECT_TRUE(showing("Canvas/PauseMenu"));
            EXPECT_EQ(world->clock().timeScale(), 0.0f);
            tap(SDL_CONTROLLER_BUTTON_START);
            EXPECT_FALSE(showing("Canvas/PauseMenu"));
            EXPECT_EQ(world->clock().timeScale(), 1.0f);
            // On the pause panel the d-pad moves the focus, and A presses RESUME.
            tap(SDL_CONTROLLER_BUTTON_START);
            tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            EXPECT_EQ(focused(), "Resume");
            tap(SDL_CONTROLLER_BUTTON_A);
            EXPECT_FALSE(showing("Canvas/PauseMenu"));
            EXPECT_EQ(world->clock().timeScale(), 1.0f);
            paused = true;
        }
        rider.ride();
        world->runFrame(kRaceFrame);
    }
    rider.letGo();
    ASSERT_TRUE(race->raceEnded());
    const auto& checkpoints = *race->checkpointsController;
    EXPECT_GE(checkpoints.countOfEndedLaps[0], checkpoints.maxCountLap);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(rider.jumped);
    frames(30);
    EXPECT_TRUE(showing("Canvas/EndRaceMenu"));

    // A race begun with no wins asks for a rating: B is LATER, then A is CONTINUE.
    ASSERT_TRUE(platform->ratePrompt().showing());
    tap(SDL_CONTROLLER_BUTTON_B);
    frames(1);
    EXPECT_FALSE(platform->ratePrompt().showing());
    tap(SDL_CONTROLLER_BUTTON_A);
    for (int i = 0; i < 600 && !world->findObject("Menu"); ++i) world->runFrame(kRaceFrame);
    EXPECT_NE(world->findObject("Menu"), nullptr);
}

}  // namespace
