// The real program in a window on a virtual X display: the autopilot rides a whole race through
// touches injected into the window's event queue, X input events from xdotool press the pause
// button and the Escape key, and F12 (from a timed script, and from xdotool) takes screenshots
// that are checked for what a person would see. Skipped where Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/WindowHarness.h"

namespace {

using namespace window_testing;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// Pixel boxes for a 960 x 540 window: half the race screen's 1080-line reference layout.
constexpr Box kTimer{330, 150, 630, 270};      // the countdown, mid-screen
constexpr Box kStamina{400, 466, 630, 479};    // the stamina fill, bottom centre
constexpr Box kSpeed{400, 496, 630, 509};      // the speed fill under it
constexpr Box kLeftButton{22, 412, 128, 518};  // the turn-left button, bottom left
constexpr Box kFaster{832, 412, 938, 518};     // the faster button, bottom right
constexpr Box kResume{360, 232, 600, 288};     // the pause panel's green button
constexpr Box kContinue{360, 338, 600, 392};   // the end panel's green button
constexpr Box kFinished{400, 118, 560, 152};   // "FINISHED" over the end panel's place

using WindowedRace = WindowRun;

TEST_F(WindowedRace, ARaceRiddenThroughTheWindowReachesTheEndPanelAndIsSaved) {
    // A race from the command line leaves the race type "race" stored for the next start.
    {
        Child seed({HR_PROGRAM, "race", "--horse", "0", "--type", "race", "--data-dir",
                    data.path().string()},
                   {}, logs / "seed.log");
        ASSERT_EQ(seed.wait(120s), 0);
    }
    engine::Log log;
    const auto storeFile = data / std::string(engine::kSettingsFileName);
    const int32_t goldBefore = engine::SettingsStore::open(storeFile, log)->get("GoldCurrent");
    const int32_t winsBefore = engine::SettingsStore::open(storeFile, log)->get("countWins");

    ASSERT_TRUE(openDisplay());
    // F12 while "START" is on screen; later shots come from X key presses. The script's clock
    // starts with the program, the countdown after the scene has loaded, so on a busy machine the
    // shot may catch "1" instead: any word of the countdown will do.
    std::ofstream(logs / "shots.script") << "3.4 keydown F12\n3.45 keyup F12\n";
    Child game(
        {HR_PROGRAM, "--scene", "game", "--data-dir", data.path().string(), "--size",
         std::to_string(kWidth) + "x" + std::to_string(kHeight), "--autopilot", "--fast-forward",
         "2.5", "--seed", "3", "--log-level", "info", "--script", (logs / "shots.script").string()},
        {"DISPLAY=" + display->name(), "LP_NUM_THREADS=4"}, logs / "game.log");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(
        xdotool({"search", "--sync", "--name", "horse-racing", "windowfocus", "--sync", "%1"}), 0);

    // 1. The countdown's last word over the track, the gauges and the buttons in their places.
    const auto countdown = awaitShot(1, 60s);
    ASSERT_TRUE(countdown) << "no screenshot at the countdown";
    ASSERT_EQ(countdown->width, kWidth);
    EXPECT_GT(share(*countdown, kTimer, gold), 0.02) << "the countdown in gold, mid-screen";
    EXPECT_GT(share(*countdown, kStamina, gaugeGreen), 0.8) << "a full stamina gauge";
    EXPECT_GT(share(*countdown, kLeftButton, white), 0.05) << "the left arrow";
    EXPECT_GT(share(*countdown, kFaster, white), 0.05) << "the faster arrow";

    // 2. A real mouse click on the pause button opens the pause panel; Escape closes it.
    ASSERT_EQ(xdotool({"search", "--name", "horse-racing", "mousemove", "--window", "%1", "915",
                       "130", "click", "1"}),
              0);
    std::this_thread::sleep_for(700ms);
    ASSERT_EQ(xdotool({"key", "F12"}), 0);
    const auto paused = awaitShot(2, 20s);
    ASSERT_TRUE(paused) << "no screenshot of the pause panel";
    EXPECT_GT(share(*paused, kResume, green), 0.5) << "the pause panel's resume button";
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);

    // 3. Mid-race: the horse is running (the speed gauge is filled) and the panel is gone.
    std::this_thread::sleep_for(8s);
    ASSERT_EQ(xdotool({"key", "F12"}), 0);
    const auto running = awaitShot(3, 30s);
    ASSERT_TRUE(running) << "no screenshot mid-race";
    EXPECT_GT(share(*running, kSpeed, speedFill), 0.3) << "the speed gauge";
    EXPECT_LT(share(*running, kResume, green), 0.2) << "the pause panel closed again";

    // 4. A shot every few seconds until the end-of-race panel shows (or the race takes too long).
    std::optional<Picture> finished;
    const auto giveUp = std::chrono::steady_clock::now() + 240s;
    for (int n = 4; !finished && std::chrono::steady_clock::now() < giveUp; ++n) {
        std::this_thread::sleep_for(4s);
        ASSERT_EQ(xdotool({"key", "F12"}), 0);
        const auto taken = awaitShot(n, 30s);
        ASSERT_TRUE(taken) << "no screenshot " << n;
        if (share(*taken, kContinue, green) > 0.5) finished = taken;
    }
    ASSERT_TRUE(finished) << "the end-of-race panel never showed";
    EXPECT_GT(share(*finished, kFinished, gold), 0.05) << "FINISHED over the place";

    // A normal quit saves: the reward and the win are on the disk.
    game.stop();
    EXPECT_EQ(game.wait(30s), 0);
    auto store = engine::SettingsStore::open(storeFile, log);
    EXPECT_GT(store->get("GoldCurrent"), goldBefore);
    EXPECT_EQ(store->get("countWins"), winsBefore + 1);
}

}  // namespace
