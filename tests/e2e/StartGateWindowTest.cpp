// The starting gate as a player sees it in a real window: a horse that stands still behind the
// gate looks at its stalls through the countdown; once the game says the gate is off the course
// (towed outside the outer rail), the same view shows the open track where it stood.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/GameScreens.h"

namespace {

using namespace window_testing;

// The gate's dark green stall padding, in the shade of the gate's roof.
const Rgb gatePadding = [](int r, int g, int b) {
    return g >= 15 && g > 2 * r + 10 && g > b + 6 && r < 40;
};
// The track ahead of the camera, between the gauges and the top panels.
constexpr Box kTrackAhead{0, 160, 960, 400};
constexpr std::string_view kGateAway = "the starting gate is off the course, at ";

// The gate's place as the game reports it, once it does.
std::optional<float> reportedGateX(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find(kGateAway);
        if (at != std::string::npos) return std::stof(line.substr(at + kGateAway.size()));
    }
    return std::nullopt;
}

using StartGateWindow = GameWindow;

TEST_F(StartGateWindow, IsTowedOffTheCourseAfterTheStartLeavingTheTrackClear) {
    auto game = startFullFieldRace(HR_PROGRAM);
    ASSERT_TRUE(game);
    ASSERT_TRUE(closePlaceholderAd(60s)) << "no placeholder ad at the start of the race";

    // Nobody rides: the player's horse stands behind the gate, the camera behind it. The gate
    // stays for three seconds after "START"; the race screen's fade from black is over by then.
    std::this_thread::sleep_for(2500ms);
    const auto standing = screenshot();
    ASSERT_TRUE(standing) << "no screenshot at the start";
    EXPECT_GT(share(*standing, kTrackAhead, gatePadding), 0.03) << "the gate across the track";

    std::optional<float> gateX;
    for (int i = 0; i < 60 && !gateX; ++i) {
        std::this_thread::sleep_for(1s);
        gateX = reportedGateX(logs / "game.log");
    }
    ASSERT_TRUE(gateX) << "the game never said the gate was off the course";
    // The start straight runs along x = 40, 24 m wide; the gate is 25 m across.
    EXPECT_GT(*gateX - 12.5f, 52.0f) << "beyond the outer rail";

    const auto clear = screenshot();
    ASSERT_TRUE(clear) << "no screenshot after the gate left";
    EXPECT_LT(share(*clear, kTrackAhead, gatePadding), 0.003) << "no gate where it stood";
    EXPECT_GT(changedShare(*standing, *clear, kTrackAhead), 0.2) << "the view opened up";

    game->stop();
    EXPECT_EQ(game->wait(30s), 0);
}

}  // namespace
