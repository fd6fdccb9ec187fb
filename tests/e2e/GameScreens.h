#pragma once
// The game's screens as the window tests see them in a 960 x 540 window (half the interface's
// 1080-line reference layout): where their parts are, how to tell them apart, and a fixture
// that numbers its screenshots.

#include "tests/e2e/WindowHarness.h"

namespace window_testing {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// Pixel boxes for a 960 x 540 window: half the race screen's 1080-line reference layout.
constexpr Box kTimer{330, 150, 630, 270};          // the countdown, mid-screen
constexpr Box kStamina{400, 466, 630, 479};        // the stamina fill, bottom centre
constexpr Box kSpeed{400, 496, 630, 509};          // the speed fill under it
constexpr Box kLeftButton{22, 412, 128, 518};      // the turn-left button, bottom left
constexpr Box kFaster{832, 412, 938, 518};         // the faster button, bottom right
constexpr Box kResume{360, 232, 600, 288};         // the pause panel's green button
constexpr Box kContinue{315, 428, 465, 482};       // the end panel's green button
constexpr Box kRaceAgain{495, 428, 645, 482};      // ... and the blue one beside it
constexpr Box kFinished{400, 78, 560, 112};        // "FINISHED" over the end panel's place
constexpr Box kAdBand{220, 84, 740, 106};          // the placeholder ad's gold band over its card
constexpr Box kAdClose{370, 272, 590, 318};        // its white CLOSE button
constexpr Box kTutorialBand{200, 74, 760, 96};     // the tutorial card's gold band
constexpr Box kTutorialClose{360, 395, 600, 445};  // its green button
constexpr Box kPlay{690, 155, 910, 215};           // the main menu's green PLAY
constexpr Box kStart{745, 450, 935, 515};          // the before-race screen's green START
constexpr Box kHorseName{30, 390, 118, 420};       // the name of the horse shown, in gold
constexpr Box kLongerName{125, 412, 150, 444};     // ... where BRANDY's goes on, NOIR's not
constexpr Box kTrain{492, 470, 602, 510};          // the TRAIN toggle, gold while chosen
constexpr Box kRace{357, 470, 467, 510};           // the RACE toggle
constexpr Box kTitle{390, 28, 570, 55};            // HORSE SHOP or MY STABLES, in gold
constexpr Box kBuy{700, 445, 940, 520};            // the shop's BUY, green while it can buy
constexpr Box kUpgrade{335, 470, 470, 512};        // the stables' green + STAMINA

// Where a click presses each button.
struct Point {
    int x, y;
};
constexpr Point kClickPlay{800, 185};
constexpr Point kClickStart{840, 482};
constexpr Point kClickTrain{547, 490};
constexpr Point kClickRace{412, 490};
constexpr Point kClickTutorialClose{480, 420};
constexpr Point kClickContinue{390, 455};
constexpr Point kClickRaceAgain{570, 455};
constexpr Point kClickHome{72, 40};
constexpr Point kClickShop{800, 280};
constexpr Point kClickStables{800, 355};
constexpr Point kClickMenuEarn{800, 435};  // the main menu's EARN
constexpr Point kClickRight{902, 240};     // the carousel's right arrow
constexpr Point kClickBuy{820, 482};
constexpr Point kClickStaminaUpgrade{404, 491};

// The development build's placeholder in place of an interstitial, over the whole screen.
inline bool showsPlaceholderAd(const Picture& p) {
    return share(p, kAdBand, gold) > 0.6 && share(p, kAdClose, white) > 0.6;
}
inline bool showsTutorial(const Picture& p) {
    return share(p, kTutorialBand, gold) > 0.6;
}
inline bool showsMainMenu(const Picture& p) {
    return share(p, kPlay, green) > 0.5 && !showsTutorial(p);
}
// The before-race screen with a horse at the place shown (an empty place has no name).
inline bool showsBeforeRace(const Picture& p) {
    return share(p, kStart, green) > 0.5 && share(p, kHorseName, gold) > 0.05;
}
inline bool showsEndPanel(const Picture& p) {
    return share(p, kContinue, green) > 0.5;
}
// A carousel screen that names BRANDY (or another name longer than NOIR's) at the place shown.
inline bool namesBrandy(const Picture& p) {
    return share(p, kLongerName, gold) > 0.05;
}

// A run of the game in a window of kWidth x kHeight, with its screenshots numbered in turn.
class GameWindow : public WindowRun {
protected:
    // Presses F12 and waits for that screenshot.
    std::optional<Picture> screenshot(std::chrono::seconds limit = 30s) {
        return takeShot(nextShot(), limit);
    }
    // The number the next screenshot gets, for a shot taken by other means (an F12 of xdotool).
    int nextShot() { return ++shots_; }
    // The number of the last screenshot taken.
    int lastShot() const { return shots_; }
    // Screenshots until one shows the placeholder ad, which is then closed by a click on CLOSE.
    std::optional<Picture> closePlaceholderAd(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            std::optional<Picture> taken = screenshot();
            if (!taken) return std::nullopt;
            if (showsPlaceholderAd(*taken)) {
                if (click(480, 295) != 0) return std::nullopt;
                return taken;
            }
        }
        return std::nullopt;
    }

    // In a development build's race, just started: its placeholder ad closed, F8 ends it at
    // once (`riding` later); the placeholder at the end and the rate prompt (LATER) are closed,
    // and the end panel shows.
    void endRaceAtOnce(std::chrono::seconds riding = 1s) {
        ASSERT_TRUE(closePlaceholderAd(60s)) << "no race after START";
        std::this_thread::sleep_for(riding);
        ASSERT_EQ(xdotool({"key", "F8"}), 0);
        std::this_thread::sleep_for(1s);
        ASSERT_EQ(xdotool({"key", "Escape"}), 0);  // LATER on the rate prompt
        ASSERT_TRUE(closePlaceholderAd(20s)) << "no placeholder at the end of the race";
        ASSERT_TRUE(screenshotUntil(20s, showsEndPanel)) << "no end panel";
    }

    // The program in the window, with a fresh seed of its own and the progress in `data`.
    // `environment` goes before the test's own, so that its entries win.
    std::unique_ptr<Child> startGame(const std::string& program,
                                     const std::string& logName = "game.log",
                                     std::vector<std::string> environment = {}) {
        const std::vector<std::string> own = gameEnvironment();
        environment.insert(environment.end(), own.begin(), own.end());
        auto game = std::make_unique<Child>(
            std::vector<std::string>{program, "--data-dir", data.path().string(), "--size",
                                     "960x540", "--seed", "5", "--log-level", "info"},
            environment, logs / logName);
        EXPECT_TRUE(game->started());
        EXPECT_EQ(focusGame(), 0);
        return game;
    }

    // The race scene of a full field in the window, on its own virtual display, seeded: a race
    // of the command line first leaves the race type "race" stored for the next start.
    std::unique_ptr<Child> startFullFieldRace(const std::string& program) {
        {
            Child seed({program, "race", "--horse", "0", "--type", "race", "--data-dir",
                        data.path().string()},
                       {}, logs / "seed.log");
            EXPECT_EQ(seed.wait(120s), 0);
        }
        if (!openDisplay()) return nullptr;
        auto game = std::make_unique<Child>(
            std::vector<std::string>{program, "--scene", "game", "--data-dir", data.path().string(),
                                     "--size",
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                     "--seed", "3", "--log-level", "info"},
            gameEnvironment(), logs / "game.log");
        EXPECT_TRUE(game->started());
        EXPECT_EQ(focusGame(), 0);
        return game;
    }

    // The development build at its main menu, a new player's tutorial closed by a click.
    std::unique_ptr<Child> startAtMainMenu(const std::string& program) {
        auto game = startGame(program);
        const auto first = screenshotUntil(
            60s, [](const Picture& p) { return showsTutorial(p) || showsMainMenu(p); });
        EXPECT_TRUE(first) << "neither the tutorial nor the main menu";
        if (first && showsTutorial(*first)) {
            EXPECT_EQ(click(kClickTutorialClose), 0);
        }
        EXPECT_TRUE(screenshotUntil(30s, showsMainMenu)) << "no main menu";
        return game;
    }

    int click(Point at) { return WindowRun::click(at.x, at.y); }
    using WindowRun::click;
    // Clicks and waits for the screen that `wanted` tells.
    void open(Point at, const std::function<bool(const Picture&)>& wanted, const char* what) {
        ASSERT_EQ(click(at), 0);
        ASSERT_TRUE(screenshotUntil(20s, wanted)) << "no " << what;
    }

    // Screenshots, a second apart, until one passes `wanted`; none after `limit`.
    std::optional<Picture> screenshotUntil(std::chrono::seconds limit,
                                           const std::function<bool(const Picture&)>& wanted) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < giveUp) {
            std::optional<Picture> taken = screenshot();
            if (!taken) return std::nullopt;
            if (wanted(*taken)) return taken;
            std::this_thread::sleep_for(1s);
        }
        return std::nullopt;
    }

private:
    int shots_ = 0;
};

}  // namespace window_testing
