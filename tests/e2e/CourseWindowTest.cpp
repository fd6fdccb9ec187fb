// The horse stays on the course, in a window on a virtual X display: an input script rides the
// race along its outer rail onto the back straight; once the log says the horse is there, real
// Space presses from xdotool jump it towards the rail, three times; every jump ends on the track
// beside the rail and none is brought back. A screenshot after the last landing shows the
// horse on the track. Skipped where Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/GameScreens.h"
#include "tests/e2e/OuterRailRide.h"

namespace {

using namespace window_testing;

using CourseWindow = GameWindow;

std::string readLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(CourseWindow, JumpsTowardsTheOuterRailOfTheBackStraightLandOnTheTrack) {
    const auto script = logs / "ride.txt";
    std::ofstream(script) << e2e_testing::outerRailRide(false);
    ASSERT_TRUE(openDisplay());
    Child game({HR_PROGRAM, "--scene", "game", "--data-dir", data.path().string(), "--size",
                std::to_string(kWidth) + "x" + std::to_string(kHeight), "--script", script.string(),
                "--seed", "5", "--log-level", "debug"},
               gameEnvironment(), logs / "game.log");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(focusGame(), 0);

    // The script takes the horse round the first bend in about 40 s of game time; a busy
    // machine draws fewer frames and takes longer.
    const auto giveUp = std::chrono::steady_clock::now() + 240s;
    while (readLog(logs / "game.log").find(e2e_testing::kPastCheckpoint4) == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "never reached the back straight";
        std::this_thread::sleep_for(200ms);
    }
    for (int jump = 0; jump < 3; ++jump) {
        ASSERT_EQ(xdotool({"key", "space"}), 0);
        std::this_thread::sleep_for(2200ms);
    }
    const auto landed = screenshot();
    ASSERT_TRUE(landed) << "no screenshot after the jumps";
    EXPECT_GT(share(*landed, kSpeed, speedFill), 0.3) << "still riding";
    game.stop();
    EXPECT_EQ(game.wait(30s), 0);

    const std::string log = readLog(logs / "game.log");
    EXPECT_EQ(log.find(e2e_testing::kBroughtBack), std::string::npos) << "left the course";
    const auto landings = e2e_testing::backStraightLandings(
        e2e_testing::after(log, e2e_testing::kPastCheckpoint4), "Horses/horse0");
    EXPECT_GE(landings.size(), 2u) << "the jumps came down on the back straight";
    for (const auto& landing : landings) {
        EXPECT_GT(landing.x, -51.0f);
        EXPECT_LT(landing.x, -46.0f) << "beside the outer rail";
        EXPECT_LT(landing.shift, 1.0f) << "came down next to where it is put";
    }
}

}  // namespace
