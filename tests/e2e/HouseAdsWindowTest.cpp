// The game's own ads in a real window, as a release build shows them: the race asks for an
// interstitial when it ends and when the next one is created; each covers the screen, takes all
// input until its close button appears, and is closed by a real mouse click. The finished race
// stays frozen under its end panel and pays once.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/ProgramCopy.h"
#include "tests/e2e/WindowHarness.h"

namespace {

using namespace window_testing;

// Pixel boxes for a 960 x 540 window.
constexpr Box kAdTag{14, 14, 58, 40};           // "Ad", top left of a full-screen ad
constexpr Box kAdHeadline{200, 435, 760, 478};  // the ad's headline in its bottom band
constexpr Box kCloseLeft{826, 22, 878, 64};     // "CL" of CLOSE, top right, once it shows
constexpr int kCloseX = 882, kCloseY = 42;
constexpr Box kTimer{330, 150, 630, 270};     // the race's countdown
constexpr Box kResume{360, 232, 600, 288};    // the pause panel's green button
constexpr Box kContinue{360, 338, 600, 392};  // the end panel's green button
constexpr Box kFinished{400, 118, 560, 152};  // "FINISHED" over the end panel's place

bool showsAnAd(const Picture& p) {
    return share(p, kAdTag, gold) > 0.5 && share(p, kAdHeadline, gold) > 0.02;
}
bool closeShows(const Picture& p) {
    return share(p, kCloseLeft, white) > 0.05;
}
// The share of pixels that differ clearly between two pictures of the same size.
double changed(const Picture& a, const Picture& b) {
    size_t differ = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgb[i + c] - b.rgb[i + c]));
        differ += most > 24;
    }
    return static_cast<double>(differ) / static_cast<double>(a.rgb.size() / 3);
}

class HouseAds : public WindowRun {
protected:
    // Shots every second until one passes `wanted`; none after `limit`.
    std::optional<Picture> shotUntil(int& n, std::chrono::seconds limit,
                                     const std::function<bool(const Picture&)>& wanted) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < giveUp) {
            const auto taken = takeShot(n++);
            if (!taken) return std::nullopt;
            if (wanted(*taken)) return taken;
            std::this_thread::sleep_for(1s);
        }
        return std::nullopt;
    }
};

TEST_F(HouseAds, CoverTheRaceTakeAllInputAndCloseWithARealClick) {
    const testing_support::ProgramCopy program(HR_PROGRAM,
                                               testing_support::ProgramCopy::releaseBuild);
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
               {"DISPLAY=" + display->name(), "LP_NUM_THREADS=4"}, logs / "game.log");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(focusGame(), 0);

    // 1. The first race starts before any ad has loaded, so none covers it; at its end the
    // interstitial does, over the end panel.
    int n = 1;
    const auto endAd = shotUntil(n, 300s, showsAnAd);
    ASSERT_TRUE(endAd) << "no ad at the end of the race";
    EXPECT_FALSE(closeShows(*endAd)) << "the close button waits a few seconds";
    const auto closable = shotUntil(n, 20s, closeShows);
    ASSERT_TRUE(closable) << "the close button never showed";
    ASSERT_EQ(click(kCloseX, kCloseY), 0);
    std::this_thread::sleep_for(700ms);
    const auto endPanel = takeShot(n++);
    ASSERT_TRUE(endPanel);
    EXPECT_FALSE(showsAnAd(*endPanel)) << "closed by the click";
    EXPECT_GT(share(*endPanel, kContinue, green), 0.5) << "the end panel is still there";
    EXPECT_GT(share(*endPanel, kFinished, gold), 0.05);
    // Closing the ad restores the time scale; the finished race must stay frozen regardless.
    std::this_thread::sleep_for(3s);
    const auto later = takeShot(n++);
    ASSERT_TRUE(later);
    EXPECT_LT(changed(*endPanel, *later), 0.01) << "the finished race moved on";

    // 2. CONTINUE: the next race is created with an ad ready and asks for it at once. The ad
    // takes all input: Escape does not pause the race under it.
    ASSERT_EQ(click(480, 365), 0);
    const auto startAd = shotUntil(n, 60s, showsAnAd);
    ASSERT_TRUE(startAd) << "no ad when the next race was created";
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(shotUntil(n, 20s, closeShows));
    std::this_thread::sleep_for(1500ms);  // the race would have counted down by now if not frozen
    ASSERT_EQ(click(kCloseX, kCloseY), 0);
    std::this_thread::sleep_for(300ms);
    const auto countdown = takeShot(n++);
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
