// The game's own ads in a real window, as a release build shows them: the race asks for an
// interstitial when it ends and when the next one is created; each covers the screen, takes all
// input until its close button appears, and is closed by a real mouse click. The finished race
// stays frozen under its end panel and pays once.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/ProgramCopy.h"

namespace {

using namespace window_testing;

// Pixel boxes for a 960 x 540 window.
constexpr Box kAdTag{14, 14, 58, 40};           // "Ad", top left of a full-screen ad
constexpr Box kAdHeadline{200, 435, 760, 478};  // the ad's headline in its bottom band
constexpr Box kCloseLeft{826, 22, 878, 64};     // "CL" of CLOSE, top right, once it shows
constexpr int kCloseX = 882, kCloseY = 42;
constexpr int kCloseAfterSeconds = 8;

bool showsAnAd(const Picture& p) {
    return share(p, kAdTag, gold) > 0.5 && share(p, kAdHeadline, gold) > 0.02;
}
bool closeShows(const Picture& p) {
    return share(p, kCloseLeft, white) > 0.05;
}
using HouseAds = GameWindow;

TEST_F(HouseAds, CoverTheRaceTakeAllInputAndCloseWithARealClick) {
    // A release build's, with the close button held back longer than the shipped 3 s: the
    // Escape below must arrive while it still waits, also on a machine slowed by other tests.
    const testing_support::ProgramCopy program(HR_PROGRAM, [](nlohmann::json& settings) {
        testing_support::ProgramCopy::releaseBuild(settings);
        settings["houseAds"]["closeAfterSeconds"] = kCloseAfterSeconds;
    });
    {
        Child seed({program.executable(), "race", "--horse", "0", "--type", "race", "--data-dir",
                    data.path().string()},
                   {}, logs / "seed.log");
        ASSERT_EQ(seed.wait(120s), 0);
    }
    engine::Log log;
    const auto storeFile = data / std::string(engine::kSettingsFileName);
    int32_t goldBefore = 0, winsBefore = 0;
    {
        auto store = engine::SettingsStore::open(storeFile, log);
        goldBefore = store->get("GoldCurrent");
        winsBefore = store->get("countWins");
        store->set("rated", 1);  // the rate prompt's own test is elsewhere
        ASSERT_TRUE(store->flush());
    }

    ASSERT_TRUE(openDisplay());
    Child game({program.executable(), "--scene", "game", "--data-dir", data.path().string(),
                "--size", "960x540", "--ads", "house", "--autopilot", "--fast-forward", "2.5",
                "--seed", "3", "--log-level", "info"},
               gameEnvironment(), logs / "game.log");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(focusGame(), 0);

    // 1. The first race starts before any ad has loaded, so none covers it; at its end the
    // interstitial does, over the end panel.
    const auto endAd = screenshotUntil(300s, showsAnAd);
    ASSERT_TRUE(endAd) << "no ad at the end of the race";
    EXPECT_FALSE(closeShows(*endAd)) << "the close button waits a few seconds";
    const auto closable = screenshotUntil(20s, closeShows);
    ASSERT_TRUE(closable) << "the close button never showed";
    ASSERT_EQ(click(kCloseX, kCloseY), 0);
    std::this_thread::sleep_for(700ms);
    const auto endPanel = screenshot();
    ASSERT_TRUE(endPanel);
    EXPECT_FALSE(showsAnAd(*endPanel)) << "closed by the click";
    EXPECT_GT(share(*endPanel, kContinue, green), 0.5) << "the end panel is still there";
    EXPECT_GT(share(*endPanel, kFinished, gold), 0.05);
    // Closing the ad restores the time scale; the finished race must stay frozen regardless.
    std::this_thread::sleep_for(3s);
    const auto later = screenshot();
    ASSERT_TRUE(later);
    EXPECT_LT(changedShare(*endPanel, *later), 0.01) << "the finished race moved on";

    // 2. CONTINUE leads to the menu (its tutorial first), PLAY and START to the next race, which
    // is created with an ad ready and asks for it at once. The ad takes all input: Escape does
    // not pause the race under it.
    ASSERT_EQ(click(kClickContinue), 0);
    ASSERT_TRUE(screenshotUntil(60s, showsTutorial)) << "no menu after CONTINUE";
    ASSERT_EQ(click(kClickTutorialClose), 0);
    ASSERT_TRUE(
        screenshotUntil(20s, [](const Picture& p) { return share(p, kPlay, green) > 0.5; }));
    ASSERT_EQ(click(kClickPlay), 0);
    ASSERT_TRUE(
        screenshotUntil(20s, [](const Picture& p) { return share(p, kStart, green) > 0.5; }));
    ASSERT_EQ(click(kClickStart), 0);
    const auto startAd = screenshotUntil(60s, showsAnAd);
    ASSERT_TRUE(startAd) << "no ad when the next race was created";
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(screenshotUntil(20s, closeShows));
    std::this_thread::sleep_for(1500ms);  // the race would have counted down by now if not frozen
    ASSERT_EQ(click(kCloseX, kCloseY), 0);
    std::this_thread::sleep_for(300ms);
    const auto countdown = screenshot();
    ASSERT_TRUE(countdown);
    EXPECT_FALSE(showsAnAd(*countdown));
    EXPECT_GT(share(*countdown, kTimer, gold), 0.02) << "the countdown waited under the ad";
    EXPECT_LT(share(*countdown, kResume, green), 0.2) << "Escape reached the race under the ad";

    // The first race paid once: its win and its gold, nothing more.
    game.stop();
    EXPECT_EQ(game.wait(30s), 0);
    auto store = engine::SettingsStore::open(storeFile, log);
    EXPECT_EQ(store->get("countWins"), winsBefore + 1);
    EXPECT_EQ(store->get("GoldCurrent"), goldBefore + 50 * (winsBefore + 1));
}

}  // namespace
