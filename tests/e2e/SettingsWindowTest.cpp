// The settings panel in a window with real input: opened from the main menu by a click, the
// sound switched off, the volume slider clicked at 30 %, the frame rate set to 30, the window put
// on the whole screen by the panel and back by F11, the panel closed with Escape; all of it is in
// the settings file after the quit and shown again by the panel after a restart. HR_WINDOW_SHOTS,
// when set, names a folder that keeps the screenshots, to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/GameScreens.h"

namespace {

using namespace window_testing;

// The panel in a 960 x 540 window: half its 1080-line reference layout, centred.
constexpr Point kClickSettings{855, 97};     // the main menu's SETTINGS, under the purse
constexpr Point kClickSound{480, 98};        // SOUND: ON / OFF
constexpr Point kClickFullscreen{480, 327};  // FULLSCREEN: ON / OFF
constexpr Point kClickFrameRate{610, 393};   // 60 / 30 FPS, right of TRAIN GHOST
constexpr Box kSoundButton{300, 75, 660, 120};
constexpr Box kBackButton{270, 435, 360, 480};  // BACK, left of HOW TO RIDE and RESTART GAME
// The volume slider spans x 305 to 655 at y 195; a click at 30 % of it.
constexpr Point kClickVolume30{410, 195};
constexpr Box kSliderLeft{310, 188, 380, 202};   // within the first 20 %
constexpr Box kSliderRight{560, 188, 650, 202};  // beyond 70 %

const Rgb panelBlue = [](int r, int, int b) { return b > 120 && b > r + 60; };
const Rgb backRed = [](int r, int g, int b) { return r > 90 && r > g + 40 && r > b + 40; };

bool showsSettings(const Picture& p) {
    return p.width == kWidth && share(p, kSoundButton, panelBlue) > 0.6 &&
           share(p, kBackButton, backRed) > 0.6;
}

class Settings : public GameWindow {
protected:
    void SetUp() override {
        GameWindow::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(openDisplay());
    }
    int32_t stored(const char* key) {
        engine::Log log;
        auto store =
            engine::SettingsStore::open(data / std::string(engine::kSettingsFileName), log);
        EXPECT_NE(store, nullptr);
        return store ? store->get(key) : -1;
    }
    void TearDown() override {
        if (const char* keep = std::getenv("HR_WINDOW_SHOTS")) {
            std::error_code ignored;
            std::filesystem::copy(data / "screenshots", keep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  ignored);
        }
        GameWindow::TearDown();
    }
};

TEST_F(Settings, ChangedByClicksAppliedAtOnceAndKeptThroughARestart) {
    auto game = startAtMainMenu(HR_PROGRAM);
    ASSERT_EQ(click(kClickSettings), 0);
    const auto opened = screenshotUntil(20s, showsSettings);
    ASSERT_TRUE(opened) << "no settings panel after SETTINGS";
    EXPECT_GT(share(*opened, kSliderRight, green), 0.8) << "a new game's volume is full";

    ASSERT_EQ(click(kClickSound), 0);
    ASSERT_EQ(click(kClickVolume30), 0);
    ASSERT_EQ(click(kClickFrameRate), 0);
    const auto changed = screenshotUntil(20s, [](const Picture& p) {
        return showsSettings(p) && share(p, kSliderRight, green) < 0.1;
    });
    ASSERT_TRUE(changed) << "the slider did not follow the click";
    EXPECT_GT(share(*changed, kSliderLeft, green), 0.8);

    // On the whole screen at once: the frame takes the virtual display's 1280 x 720.
    ASSERT_EQ(click(kClickFullscreen), 0);
    ASSERT_TRUE(screenshotUntil(20s, [](const Picture& p) { return p.width == 1280; }))
        << "the window did not fill the screen";
    ASSERT_EQ(xdotool({"key", "F11"}), 0);
    ASSERT_TRUE(screenshotUntil(20s, showsSettings)) << "F11 did not bring the window back";
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(screenshotUntil(20s, showsMainMenu)) << "Escape did not close the panel";
    game->stop();
    ASSERT_EQ(game->wait(60s), 0);
    game.reset();

    EXPECT_EQ(stored("settingsSound"), 0);
    EXPECT_EQ(stored("settingsVolume"), 30);
    EXPECT_EQ(stored("settingsFullscreen"), 0);
    EXPECT_EQ(stored("settingsCameraView"), 0);
    EXPECT_EQ(stored("settingsFrameRate"), 1);

    game = startAtMainMenu(HR_PROGRAM);
    ASSERT_EQ(click(kClickSettings), 0);
    const auto again = screenshotUntil(20s, showsSettings);
    ASSERT_TRUE(again) << "no settings panel after the restart";
    EXPECT_LT(share(*again, kSliderRight, green), 0.1) << "the volume is not read back";
    EXPECT_GT(share(*again, kSliderLeft, green), 0.8);
}

}  // namespace
