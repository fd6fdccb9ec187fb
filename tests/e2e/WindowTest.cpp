// The real program in a window on a virtual X display: the autopilot rides a whole race through
// touches injected into the window's event queue, X input events from xdotool close the
// development build's placeholder ads and press the pause button, the Escape key and the end
// panel's CONTINUE, and F12 from xdotool takes screenshots that are checked for what a person
// would see, up to the menu that CONTINUE leads back to. Skipped where Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/GameScreens.h"

namespace {

using namespace window_testing;

using WindowedRace = GameWindow;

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
    Child game({HR_PROGRAM, "--scene", "game", "--data-dir", data.path().string(), "--size",
                std::to_string(kWidth) + "x" + std::to_string(kHeight), "--autopilot",
                "--fast-forward", "2.5", "--seed", "3", "--log-level", "info"},
               gameEnvironment(), logs / "game.log");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(
        xdotool({"search", "--sync", "--name", "horse-racing", "windowfocus", "--sync", "%1"}), 0);

    // 1. The race starts behind the placeholder of its interstitial; a click on CLOSE uncovers
    // the countdown over the track, the gauges and the buttons in their places. The countdown
    // runs on behind the placeholder, so a busy machine may show its last word: any will do.
    ASSERT_TRUE(closePlaceholderAd(60s)) << "no placeholder ad at the start of the race";
    const auto countdown = screenshot();
    ASSERT_TRUE(countdown) << "no screenshot at the countdown";
    ASSERT_EQ(countdown->width, kWidth);
    EXPECT_FALSE(showsPlaceholderAd(*countdown)) << "CLOSE closed the placeholder";
    EXPECT_GT(share(*countdown, kTimer, gold), 0.02) << "the countdown in gold, mid-screen";
    EXPECT_GT(share(*countdown, kStamina, gaugeGreen), 0.8) << "a full stamina gauge";
    // The autopilot may hold them already: then they show gold.
    const auto whiteOrHeld = [&](Box button) {
        return share(*countdown, button, white) + share(*countdown, button, gold);
    };
    EXPECT_GT(whiteOrHeld(kLeftButton), 0.05) << "the left arrow";
    EXPECT_GT(whiteOrHeld(kFaster), 0.05) << "the faster arrow";

    // 2. A real mouse click on the pause button opens the pause panel; Escape closes it.
    ASSERT_EQ(click(915, 130), 0);
    std::this_thread::sleep_for(700ms);
    const auto paused = screenshot(20s);
    ASSERT_TRUE(paused) << "no screenshot of the pause panel";
    EXPECT_GT(share(*paused, kResume, green), 0.5) << "the pause panel's resume button";
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);

    // 3. Mid-race: the horse is running (the speed gauge is filled) and the panel is gone.
    std::this_thread::sleep_for(8s);
    const auto running = screenshot();
    ASSERT_TRUE(running) << "no screenshot mid-race";
    EXPECT_GT(share(*running, kSpeed, speedFill), 0.3) << "the speed gauge";
    EXPECT_LT(share(*running, kResume, green), 0.2) << "the pause panel closed again";

    // 4. At the finish the race's second interstitial covers the end-of-race panel (a shot every
    // few seconds until it shows, or the race takes too long); closed, it leaves the panel.
    ASSERT_TRUE(closePlaceholderAd(240s)) << "no placeholder ad at the end of the race";
    std::this_thread::sleep_for(500ms);
    const auto finished = screenshot();
    ASSERT_TRUE(finished) << "no screenshot of the end-of-race panel";
    EXPECT_FALSE(showsPlaceholderAd(*finished)) << "CLOSE closed the placeholder";
    EXPECT_GT(share(*finished, kContinue, green), 0.5) << "the end panel's CONTINUE";
    EXPECT_GT(share(*finished, kFinished, gold), 0.05) << "FINISHED over the place";

    // 5. CONTINUE goes through the loading scene to the menu, where a player who has not seen
    // the tutorial gets it first; its button uncovers the main menu.
    ASSERT_EQ(click(kClickContinue), 0);
    std::optional<Picture> tutorial;
    for (int i = 0; i < 20 && !(tutorial && share(*tutorial, kTutorialBand, gold) > 0.6); ++i) {
        tutorial = screenshot();
        ASSERT_TRUE(tutorial) << "no screenshot after CONTINUE";
    }
    EXPECT_GT(share(*tutorial, kTutorialBand, gold), 0.6) << "the tutorial over the menu";
    EXPECT_GT(share(*tutorial, kTutorialClose, green), 0.5) << "the tutorial's button";
    ASSERT_EQ(click(480, 420), 0);
    std::this_thread::sleep_for(500ms);
    const auto menu = screenshot();
    ASSERT_TRUE(menu) << "no screenshot of the main menu";
    EXPECT_LT(share(*menu, kTutorialBand, gold), 0.2) << "the tutorial closed";
    EXPECT_GT(share(*menu, kPlay, green), 0.5) << "the main menu's PLAY";

    // A normal quit saves: the reward, the win and the tutorial seen are on the disk.
    game.stop();
    EXPECT_EQ(game.wait(30s), 0);
    auto store = engine::SettingsStore::open(storeFile, log);
    EXPECT_GT(store->get("GoldCurrent"), goldBefore);
    EXPECT_EQ(store->get("countWins"), winsBefore + 1);
    EXPECT_EQ(store->get("tutorialShow"), 1);
}

}  // namespace
