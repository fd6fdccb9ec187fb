// A race ridden in a window with real X input (keys from xdotool, the window's own frame
// times) leaves a replay that rides the same race headless, and F9 writes a bug report with a
// screenshot and the race so far. Skipped where Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/GameScreens.h"
#include "tests/e2e/RunProgram.h"

namespace {

using namespace window_testing;

using ReplayedWindowRace = GameWindow;

// The number after `name` in `text`; -999 when it is not there.
long numberAfter(const std::string& text, const std::string& name) {
    const size_t at = text.find(name);
    return at == std::string::npos ? -999
                                   : std::strtol(text.c_str() + at + name.size(), nullptr, 10);
}

TEST_F(ReplayedWindowRace, TheReplayOfAWindowRaceGivesTheSamePlaceAndRewardHeadless) {
    // A race from the command line leaves the race type "race" stored for the window's race.
    {
        Child seed({HR_PROGRAM, "race", "--horse", "1", "--type", "race", "--data-dir",
                    data.path().string()},
                   {}, logs / "seed.log");
        ASSERT_EQ(seed.wait(120s), 0);
    }
    ASSERT_TRUE(openDisplay());
    Child game({HR_PROGRAM, "--scene", "game", "--ads", "none", "--data-dir", data.path().string(),
                "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed", "7",
                "--log-level", "info"},
               gameEnvironment(), logs / "game.log");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(focusGame(), 0);
    // Past the countdown, the horse is ridden faster and to the right for a while, then F8 ends
    // the race where it stands and F9 reports it.
    std::this_thread::sleep_for(5s);
    ASSERT_EQ(xdotool({"keydown", "Up"}), 0);
    std::this_thread::sleep_for(3s);
    ASSERT_EQ(xdotool({"keydown", "Right"}), 0);
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(xdotool({"keyup", "Right"}), 0);
    std::this_thread::sleep_for(2s);
    ASSERT_EQ(xdotool({"keyup", "Up"}), 0);
    ASSERT_EQ(xdotool({"key", "F8"}), 0);
    std::this_thread::sleep_for(2s);
    ASSERT_EQ(xdotool({"key", "F9"}), 0);
    std::this_thread::sleep_for(3s);
    game.stop();
    ASSERT_EQ(game.wait(30s), 0);

    const std::string log = testing_support::readFile(logs / "game.log");
    const long place = numberAfter(log, "the race ended in place ");
    const long reward = numberAfter(log, " with reward ");
    ASSERT_GT(place, 0) << log;
    ASSERT_TRUE(log.find("bug report written to ") != std::string::npos) << log;
    const std::filesystem::path report =
        std::filesystem::directory_iterator(data / "bug-reports")->path();
    EXPECT_TRUE(std::filesystem::exists(report / "screenshot.png"));
    EXPECT_NE(
        testing_support::readFile(report / "summary.txt").find("race.replay: the race under way"),
        std::string::npos);

    const testing_support::Outcome replay =
        testing_support::run(HR_PROGRAM, {"replay", (data / "replays" / "last.replay").string()});
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(numberAfter(replay.out, "\"place\":"), place) << replay.out;
    EXPECT_EQ(numberAfter(replay.out, "\"reward\":"), reward) << replay.out;
}

}  // namespace
