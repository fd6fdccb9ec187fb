// The Train time trial in a window, as a player meets it: a first Train race ridden by the
// autopilot sets the horse's best time (NEW BEST on the end panel, the ghost file in the
// progress folder); the next Train race shows the ghost of that ride, a see-through horse and
// jockey galloping ahead of the player's, who stays at the start, and that race, left before its
// last lap, keeps the best as it was; a damaged ghost file then gives one warning and no ghost.
// With HR_KEEP_SHOTS set to a folder, the screenshots are copied there to be looked at. Skipped
// where Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/GameScreens.h"

namespace {

using namespace window_testing;

// The track ahead of the player's horse at the start, where the ghost gallops off.
constexpr Box kAhead{360, 160, 600, 290};
// The end panel's best-time line, right column, in gold (a Train race lists one horse only).
constexpr Box kBestLine{500, 185, 650, 205};

class TrainGhostWindow : public GameWindow {
protected:
    // The race scene in the window; a fresh progress rides Train with its first horse.
    std::unique_ptr<Child> startTrain(const std::string& logName, bool autopilot) {
        std::vector<std::string> arguments{HR_PROGRAM,
                                           "--scene",
                                           "game",
                                           "--data-dir",
                                           data.path().string(),
                                           "--size",
                                           std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                           "--ads",
                                           "none",
                                           "--seed",
                                           "3",
                                           "--log-level",
                                           "info"};
        if (autopilot) arguments.insert(arguments.end(), {"--autopilot", "--fast-forward", "2.5"});
        auto game = std::make_unique<Child>(arguments, gameEnvironment(), logs / logName);
        EXPECT_TRUE(game->started());
        EXPECT_EQ(focusGame(), 0);
        return game;
    }
    std::string logOf(const std::string& logName) const {
        std::ifstream in(logs / logName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool waitForLog(const std::string& logName, const std::string& fragment,
                    std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (logOf(logName).find(fragment) != std::string::npos) return true;
            std::this_thread::sleep_for(500ms);
        }
        return false;
    }
    static int count(const std::string& text, const std::string& fragment) {
        int n = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            n += line.starts_with("[warning]") && line.find(fragment) != std::string::npos;
        }
        return n;
    }
    // A moment after "START", when a ghost is a few lengths ahead of a horse left standing.
    std::optional<Picture> shotAfterStart(const std::string& logName) {
        if (!waitForLog(logName, "the horses are released", 60s)) return std::nullopt;
        std::this_thread::sleep_for(1200ms);
        return screenshot();
    }
    void keep(int n, const char* name) {
        if (const char* folder = std::getenv("HR_KEEP_SHOTS")) {
            std::filesystem::copy_file(shot(n), std::filesystem::path(folder) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    int32_t storedBest() {
        engine::Log log;
        return engine::SettingsStore::open(data / std::string(engine::kSettingsFileName), log)
            ->get("trainBestTime0");
    }
};

TEST_F(TrainGhostWindow, TheBestRideComesBackAsAGhostAndADamagedGhostFileGivesNone) {
    ASSERT_TRUE(openDisplay());
    const auto ghostFile = data / "ghosts" / "horse0.ghost";

    // 1. The autopilot rides a whole Train race: a new best, kept with its ghost.
    {
        auto game = startTrain("first.log", true);
        ASSERT_TRUE(closePlaceholderAd(60s)) << "no race after the start";
        ASSERT_TRUE(waitForLog("first.log", "the race ended", 600s)) << "the race did not end";
        std::this_thread::sleep_for(1s);
        ASSERT_EQ(xdotool({"key", "Escape"}), 0);  // LATER on the rate prompt
        ASSERT_TRUE(closePlaceholderAd(20s)) << "no placeholder at the end of the race";
        const auto panel = screenshotUntil(20s, showsEndPanel);
        ASSERT_TRUE(panel) << "no end panel";
        keep(lastShot(), "train-new-best.png");
        EXPECT_GT(share(*panel, kBestLine, gold), 0.02) << "NEW BEST in gold";
        EXPECT_NE(logOf("first.log").find(", a new best"), std::string::npos);
        game->stop();
        ASSERT_EQ(game->wait(30s), 0);
    }
    const int32_t best = storedBest();
    EXPECT_GT(best, 0);
    ASSERT_TRUE(std::filesystem::exists(ghostFile));

    std::optional<Picture> ghost;
    // 2. The next Train race: the player's horse stays at the start, the ghost gallops off.
    {
        auto game = startTrain("second.log", false);
        ASSERT_TRUE(closePlaceholderAd(60s)) << "no race after the start";
        ghost = shotAfterStart("second.log");
        ASSERT_TRUE(ghost) << "no race after the countdown";
        keep(lastShot(), "train-ghost.png");
        EXPECT_NE(logOf("second.log").find("the ghost of the best Train time"), std::string::npos);
        EXPECT_EQ(count(logOf("second.log"), "ghost"), 0);
        game->stop();
        ASSERT_EQ(game->wait(30s), 0);
    }
    EXPECT_EQ(storedBest(), best) << "a race left before its end keeps the best";

    // 3. A damaged ghost file: one warning, no ghost, the best time as it was.
    {
        std::ofstream(ghostFile, std::ios::binary | std::ios::trunc) << "horse-racing ghost 1\nhor";
        auto game = startTrain("third.log", false);
        ASSERT_TRUE(closePlaceholderAd(60s)) << "no race after the start";
        const auto none = shotAfterStart("third.log");
        ASSERT_TRUE(none) << "no race after the countdown";
        keep(lastShot(), "train-damaged-ghost.png");
        game->stop();
        ASSERT_EQ(game->wait(30s), 0);
        const std::string log = logOf("third.log");
        EXPECT_EQ(count(log, "ghost"), 1) << log;
        EXPECT_EQ(log.find("the ghost of the best Train time"), std::string::npos);
        // The same moment of the same start, but for the ghost ahead of the horse.
        EXPECT_GT(changedShare(*ghost, *none, kAhead), 0.004)
            << "no ghost ahead in the race before";
    }
    EXPECT_EQ(storedBest(), best);
}

}  // namespace
