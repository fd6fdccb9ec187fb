// A new player's first run in a window, with real input: the tutorial over the stable yard
// (which stands still under it), the main menu, the before-race screen, TRAIN and START, the
// loading scene, the race, the development build's quick end (F8), CONTINUE back to the menu;
// then a second run, which remembers the tutorial and the token earned.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/GameScreens.h"

namespace {

using namespace window_testing;

// The loading scene's bar, a dark track filling in yellow from the left, and "LOADING" over it.
constexpr Box kLoadingBar{232, 364, 728, 377};
constexpr Box kLoadingWord{436, 331, 524, 349};
const Rgb barTrackOrFill = [](int r, int g, int b) {
    return (r > 220 && g > 170 && b < 90) || (r < 40 && g < 50 && b < 40);
};
const Rgb light = [](int r, int g, int b) { return r > 160 && g > 160 && b > 150; };
// A chosen race-type toggle.
const Rgb orange = [](int r, int g, int b) { return r > 190 && g > 110 && g < 190 && b < 80; };
// The 3D yard, away from the menu's panels.
constexpr Box kYard{60, 160, 640, 380};

// A development build starts a new player with this many tokens; a training race adds one.
constexpr int32_t kFreshTokens = 1000;

using NewPlayer = GameWindow;

TEST_F(NewPlayer, GoesFromTheTutorialThroughATrainingRaceBackToTheMenuAndIsRemembered) {
    ASSERT_TRUE(openDisplay());
    auto game = startGame(HR_PROGRAM);

    // 1. The tutorial over the menu; the yard's horses stand still under it.
    const auto tutorial = screenshotUntil(60s, showsTutorial);
    ASSERT_TRUE(tutorial) << "no tutorial for a new player";
    std::this_thread::sleep_for(1500ms);
    const auto stillTutorial = screenshot();
    ASSERT_TRUE(stillTutorial);
    EXPECT_LT(changedShare(*tutorial, *stillTutorial, kYard), 0.01) << "the yard moved under it";

    // 2. Its button uncovers the main menu, where the decorative horses gallop.
    ASSERT_EQ(click(kClickTutorialClose), 0);
    const auto menu = screenshotUntil(20s, showsMainMenu);
    ASSERT_TRUE(menu) << "no main menu after the tutorial";
    std::this_thread::sleep_for(1500ms);
    const auto menuLater = screenshot();
    ASSERT_TRUE(menuLater);
    EXPECT_GT(changedShare(*menu, *menuLater, kYard), 0.001) << "the yard stands still";

    // 3. PLAY: the before-race screen with the first horse; TRAIN becomes the choice.
    ASSERT_EQ(click(kClickPlay), 0);
    ASSERT_TRUE(screenshotUntil(20s, showsBeforeRace)) << "no before-race screen";
    ASSERT_EQ(click(kClickTrain), 0);
    std::this_thread::sleep_for(500ms);
    const auto trainChosen = screenshot();
    ASSERT_TRUE(trainChosen);
    EXPECT_GT(share(*trainChosen, kTrain, orange), 0.5) << "TRAIN shown as chosen";
    EXPECT_LT(share(*trainChosen, kRace, orange), 0.1);

    // 4. START and a screenshot at once: the loading scene is on screen before the race.
    ASSERT_EQ(xdotool({"search", "--name", "horse-racing", "mousemove", "--window", "%1",
                       std::to_string(kClickStart.x), std::to_string(kClickStart.y), "click", "1",
                       "key", "F12"}),
              0);
    auto loading = awaitShot(nextShot(), 30s);
    // F12 in the frame of the click draws that frame, whose scene changes only at its end.
    for (int again = 0; again < 3 && loading && showsBeforeRace(*loading); ++again) {
        loading = screenshot();
    }
    ASSERT_TRUE(loading);
    EXPECT_GT(share(*loading, kLoadingWord, light), 0.05) << "LOADING";
    EXPECT_GT(share(*loading, kLoadingBar, barTrackOrFill), 0.9) << "the loading bar";

    // 5. The race: its placeholder ad closed, F8 ends it at once; the placeholder at the end and
    // the rate prompt (a race begun with 0 wins) are closed, and the end panel shows.
    ASSERT_NO_FATAL_FAILURE(endRaceAtOnce());

    // 6. CONTINUE: back in the menu, no tutorial again.
    ASSERT_EQ(click(kClickContinue), 0);
    ASSERT_TRUE(screenshotUntil(60s, showsMainMenu)) << "no menu after CONTINUE";
    game->stop();
    ASSERT_EQ(game->wait(30s), 0);
    engine::Log log;
    const auto storeFile = data / std::string(engine::kSettingsFileName);
    const int32_t tokens = engine::SettingsStore::open(storeFile, log)->get("UpperTokenCount");
    EXPECT_EQ(tokens, kFreshTokens + 1) << "the training race's token";
    EXPECT_EQ(engine::SettingsStore::open(storeFile, log)->get("tutorialShow"), 1);

    // 7. A second run: straight to the main menu, with the token still there.
    game = startGame(HR_PROGRAM, "game2.log");
    const auto again = screenshotUntil(
        60s, [](const Picture& p) { return share(p, kPlay, green) > 0.5 || showsTutorial(p); });
    ASSERT_TRUE(again);
    EXPECT_FALSE(showsTutorial(*again)) << "the tutorial came back";
    game->stop();
    ASSERT_EQ(game->wait(30s), 0);
    EXPECT_EQ(engine::SettingsStore::open(storeFile, log)->get("UpperTokenCount"), tokens);
}

}  // namespace
