// The game in a window on a virtual X display, played with SDL's virtual game controller alone:
// the tutorial closed with A, the focus frame shown around PLAY by the d-pad, TRAIN and START
// reached and pressed, the training race ridden to its end on the stick and the trigger, and
// CONTINUE back to the menu. The game runs in this process (the virtual pad lives in SDL of the
// process that reads it), through the window's own event pump and renderer. Skipped where Xvfb
// or xdotool is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/app/RateDialog.h"
#include "engine/app/Session.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"
#include "game/race/RaceController.h"
#include "tests/e2e/GameScreens.h"
#include "tests/game/pad/PadRider.h"
#include "tests/support/VirtualPad.h"

namespace {

using namespace window_testing;
using testing_support::PadRider;

// Frames as long as a slow machine's, as the program would take them under a sanitizer.
constexpr float kFrame = 1.0f / 30.0f;

class PadWindow : public WindowRun {
protected:
    void SetUp() override {
        WindowRun::SetUp();
        if (IsSkipped() || !openDisplay()) return;
        setenv("DISPLAY", display->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        engine::SessionOptions options;
        options.programFolder = HR_PROGRAM_FOLDER;
        options.build = engine::loadProgramBuildSettings(HR_PROGRAM_FOLDER).settings;
        ASSERT_TRUE(options.build);
        options.build->development = false;
        options.registerComponents = game::registerGameComponents;
        options.logLevel = engine::LogLevel::Warning;
        options.headless = false;
        options.window.title = "horse-racing pad";
        options.window.width = kWidth;
        options.window.height = kHeight;
        options.ads = engine::AdNetworkChoice::None;
        options.dataDir = data.path();
        std::string error;
        session = engine::Session::open(options, error);
        ASSERT_NE(session, nullptr) << error;
        world = &session->world();
        ASSERT_NE(session->platform().window(), nullptr) << "no window opened";
    }
    void TearDown() override {
        session.reset();
        WindowRun::TearDown();
    }
    // A frame as the program runs it: the window's events, then the world.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            session->platform().window()->pumpEvents(session->platform().input());
            world->runFrame(kFrame);
        }
    }
    void tap(SDL_GameControllerButton button) {
        pad.button(button, true);
        frames(2);
        pad.button(button, false);
        frames(20);
    }
    std::string focused() const {
        const engine::Button* button = world->service<engine::UiSystem>()->focusedButton();
        return button ? button->object().name() : "";
    }
    void pressVia(const std::string& name) {
        for (int i = 0; i < 20 && focused() != name; ++i) tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_EQ(focused(), name);
        tap(SDL_CONTROLLER_BUTTON_A);
    }
    bool shown(const char* path) const {
        const engine::SceneObject* object = world->findObject(path);
        return object && object->activeInHierarchy();
    }
    // White pixels of the last frame drawn in a band `reach` pixels wide around `path`'s box.
    int whiteAround(const char* path, int reach) const {
        const engine::Image frame = session->platform().renderer()->lastFrame();
        const Box box = boxOf(path, frame);
        int count = 0;
        for (int y = box.y0 - reach; y < box.y1 + reach; ++y) {
            for (int x = box.x0 - reach; x < box.x1 + reach; ++x) {
                const bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                if (inside || x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
                const auto at = static_cast<size_t>((y * frame.width + x) * frame.channels);
                count += white(frame.pixels[at], frame.pixels[at + 1], frame.pixels[at + 2]);
            }
        }
        return count;
    }

    Box boxOf(const char* path, const engine::Image& frame) const {
        const engine::Vec2 size(static_cast<float>(frame.width), static_cast<float>(frame.height));
        const engine::ScreenBox b = engine::screenBoxOf(*world->findObject(path), size);
        return {static_cast<int>(b.min.x), frame.height - static_cast<int>(b.max.y),
                static_cast<int>(b.max.x), frame.height - static_cast<int>(b.min.y)};
    }

    std::unique_ptr<engine::Session> session;
    engine::World* world = nullptr;
    testing_support::VirtualPad pad;
};

TEST_F(PadWindow, TheMenusAndATrainingRaceArePlayedWithThePadAlone) {
    ASSERT_TRUE(world->loadSceneNow(0));
    // The pad is read only while the window has the focus, as a player expects.
    ASSERT_EQ(focusGame(), 0);
    for (int i = 0; i < 900 && !shown("TutorialPanel"); ++i) frames(1);
    ASSERT_TRUE(shown("TutorialPanel"));
    frames(30);
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_FALSE(shown("TutorialPanel"));

    const int before = whiteAround("Menu/MainMenu/Play", 8);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(focused(), "Play");
    // The frame: a band of white round the button, some 3 to 6 pixels out at this size.
    EXPECT_GT(whiteAround("Menu/MainMenu/Play", 8) - before, 600);
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(shown("Menu/BeforRaceMenu"));
    pressVia("Train");
    pressVia("Start");
    for (int i = 0; i < 1800 && !world->findComponent<game::RaceController>(); ++i) frames(1);
    game::RaceController* race = world->findComponent<game::RaceController>();
    ASSERT_NE(race, nullptr);
    frames(2);

    PadRider rider(pad, *race);
    const int limit = static_cast<int>(400.0f / kFrame);
    for (int i = 0; i < limit && !race->raceEnded(); ++i) {
        rider.ride();
        frames(1);
    }
    rider.letGo();
    ASSERT_TRUE(race->raceEnded());
    frames(30);
    EXPECT_TRUE(shown("Canvas/EndRaceMenu"));
    if (session->platform().ratePrompt().showing()) tap(SDL_CONTROLLER_BUTTON_B);
    tap(SDL_CONTROLLER_BUTTON_A);
    for (int i = 0; i < 1800 && !shown("Menu/MainMenu"); ++i) frames(1);
    EXPECT_TRUE(shown("Menu/MainMenu"));
}

}  // namespace
