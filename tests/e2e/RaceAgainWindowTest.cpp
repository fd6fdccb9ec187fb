// RACE AGAIN on the end-of-race panel, in a window with real X input: BRANDY in a race against
// the field, chosen on the before-race screen and ended at once; RACE AGAIN brings the same horse
// into the same kind of race through the loading screen, with the placeholder of the
// interstitial asked for at its start as any race has, and its CONTINUE goes back to the menu.
// The two races' replays name the horse and the race type each was ridden with. Skipped where
// Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/RunProgram.h"

namespace {

using namespace window_testing;

const Rgb blue = [](int r, int g, int b) { return b > 110 && b > r + 50 && b > g + 20; };

class RaceAgain : public GameWindow {
protected:
    void SetUp() override {
        GameWindow::SetUp();
        if (IsSkipped()) return;
        // A player who owns NOIR and BRANDY, last chose a race against the field and has seen
        // the tutorial: BRANDY is not the horse a race starts with unless chosen.
        engine::Log log;
        auto store =
            engine::SettingsStore::open(data / std::string(engine::kSettingsFileName), log);
        for (const auto& [key, value] : {std::pair{"GoldCurrent", 10},
                                         {"horse0bought", 1},
                                         {"horse1bought", 1},
                                         {"raceType", 1},
                                         {"tutorialShow", 1}}) {
            store->set(key, value);
        }
        ASSERT_TRUE(store->flush());
        ASSERT_TRUE(openDisplay());
    }
    // The value of `name` on the progress lines of a replay; -1 when it has none.
    long progressOf(const char* replay, const std::string& name) const {
        const std::string text = testing_support::readFile(data / "replays" / replay);
        const std::string line = "\nprogress " + name + " ";
        const size_t at = text.find(line);
        return at == std::string::npos ? -1
                                       : std::strtol(text.c_str() + at + line.size(), nullptr, 10);
    }
};

TEST_F(RaceAgain, TheSecondRaceHasTheSameHorseAndRaceTypeAndAnInterstitialAtItsStart) {
    auto game = startGame(HR_PROGRAM);
    ASSERT_TRUE(screenshotUntil(60s, showsMainMenu)) << "no main menu";
    open(kClickPlay, showsBeforeRace, "before-race screen");
    open(
        kClickRight, [](const Picture& p) { return showsBeforeRace(p) && namesBrandy(p); },
        "BRANDY before the race");
    ASSERT_EQ(click(kClickStart), 0);
    ASSERT_NO_FATAL_FAILURE(endRaceAtOnce());
    const auto panel = screenshot();
    ASSERT_TRUE(panel);
    EXPECT_GT(share(*panel, kRaceAgain, blue), 0.5) << "RACE AGAIN beside CONTINUE";

    ASSERT_EQ(click(kClickRaceAgain), 0);
    // The placeholder at the new race's start stands for its interstitial.
    ASSERT_NO_FATAL_FAILURE(endRaceAtOnce());
    ASSERT_EQ(click(kClickContinue), 0);
    ASSERT_TRUE(screenshotUntil(60s, showsMainMenu)) << "no menu after CONTINUE";
    game->stop();
    ASSERT_EQ(game->wait(30s), 0);

    for (const char* replay : {"previous.replay", "last.replay"}) {
        SCOPED_TRACE(replay);
        EXPECT_EQ(progressOf(replay, "horse"), 1) << "BRANDY";
        EXPECT_EQ(progressOf(replay, "type"), 1) << "a race against the field";
    }
    const std::string log = testing_support::readFile(logs / "game.log");
    size_t races = 0;
    for (size_t at = log.find("the race ended in place"); at != std::string::npos;
         at = log.find("the race ended in place", at + 1)) {
        ++races;
    }
    EXPECT_EQ(races, 2u);
}

}  // namespace
