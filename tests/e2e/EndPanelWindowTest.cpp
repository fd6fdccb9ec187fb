// The end-of-race panel of a Race in a window, as a player reads it: a development build's race
// ended by F8 from xdotool a few seconds after the start, then the panel's place, race time,
// reward, stakes and finishing order checked on the screenshot, with the silk swatches and the
// player's row in gold. With HR_KEEP_SHOTS set to a folder, the panel's screenshot is copied there
// to be looked at. Skipped where Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/GameScreens.h"

namespace {

using namespace window_testing;

// Pixel boxes of the end panel's parts in the 960 x 540 window.
constexpr Box kPlace{340, 125, 430, 165};     // "2/8", left column
constexpr Box kTimeLine{320, 180, 450, 203};  // "TIME 0:01.23"
constexpr Box kCoin{297, 235, 322, 270};      // the gold coin before the reward
constexpr Box kUnit{325, 240, 380, 265};      // "GOLD"
constexpr Box kReward{375, 235, 445, 270};    // the amount after "+"
// The stakes under both columns: what the gold is for, the rivals' level in gold, the next win.
constexpr Box kRewardUse{300, 300, 660, 318};
constexpr Box kRivals{300, 336, 660, 354};
constexpr Box kNextWin{300, 373, 660, 389};
// Row `i` of the finishing order, right column: the silk swatch and the name.
constexpr Box silkOfRow(int i) {
    return {492, 119 + 22 * i, 501, 128 + 22 * i};
}
constexpr Box nameOfRow(int i) {
    return {508, 114 + 22 * i, 560, 133 + 22 * i};  // the place and the name's start
}

const Rgb pale = [](int r, int g, int b) { return r > 170 && g > 180 && b > 190; };
const Rgb saturated = [](int r, int g, int b) {
    return std::max({r, g, b}) - std::min({r, g, b}) > 80;
};

using EndPanel = GameWindow;

TEST_F(EndPanel, ARaceEndedAtOnceShowsThePlaceTheTimeTheRewardAndTheFinishingOrder) {
    auto game = startFullFieldRace(HR_PROGRAM);
    ASSERT_TRUE(game);
    endRaceAtOnce(6s);  // past the countdown, the field on its way
    const int n = nextShot();
    const auto panel = takeShot(n);
    ASSERT_TRUE(panel) << "no screenshot of the end panel";
    if (const char* keep = std::getenv("HR_KEEP_SHOTS")) {
        std::filesystem::copy_file(shot(n), std::filesystem::path(keep) / "end-panel.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    EXPECT_TRUE(showsEndPanel(*panel)) << "CONTINUE as before";
    EXPECT_GT(share(*panel, kFinished, gold), 0.05) << "FINISHED over the place";
    EXPECT_GT(share(*panel, kPlace, white), 0.05) << "the place";
    EXPECT_GT(share(*panel, kTimeLine, pale), 0.01) << "the race time";
    EXPECT_GT(share(*panel, kCoin, gold), 0.2) << "the gold coin";
    EXPECT_GT(share(*panel, kUnit, pale), 0.01) << "the reward says GOLD";
    EXPECT_GT(share(*panel, kReward, white), 0.01) << "the amount";
    EXPECT_GT(share(*panel, kRewardUse, pale), 0.01) << "what the gold is for";
    EXPECT_GT(share(*panel, kRivals, gold), 0.01) << "the rivals' level";
    EXPECT_GT(share(*panel, kNextWin, pale), 0.01) << "what the next win pays";
    int goldRows = 0;
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        EXPECT_GT(share(*panel, silkOfRow(row), saturated), 0.8) << "a silk swatch";
        const double inGold = share(*panel, nameOfRow(row), gold);
        EXPECT_GT(inGold + share(*panel, nameOfRow(row), pale), 0.01) << "a name";
        goldRows += inGold > 0.01;
    }
    EXPECT_EQ(goldRows, 1) << "the player's row, and only it, in gold";

    game->stop();
    EXPECT_EQ(game->wait(30s), 0);
}

}  // namespace
