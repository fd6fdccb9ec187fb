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
constexpr Box kContinue{360, 338, 600, 392};       // the end panel's green button
constexpr Box kFinished{400, 118, 560, 152};       // "FINISHED" over the end panel's place
constexpr Box kAdBand{220, 84, 740, 106};          // the placeholder ad's gold band over its card
constexpr Box kAdClose{370, 272, 590, 318};        // its white CLOSE button
constexpr Box kTutorialBand{200, 74, 760, 96};     // the tutorial card's gold band
constexpr Box kTutorialClose{360, 395, 600, 445};  // its green button
constexpr Box kPlay{690, 155, 910, 215};           // the main menu's green PLAY
constexpr Box kStart{745, 450, 935, 515};          // the before-race screen's green START
constexpr Box kHorseName{30, 412, 118, 444};       // the name of the horse shown, in gold
constexpr Box kTrain{492, 470, 602, 510};          // the TRAIN toggle, gold while chosen
constexpr Box kRace{357, 470, 467, 510};           // the RACE toggle

// Where a click presses each button.
struct Point {
    int x, y;
};
constexpr Point kClickPlay{800, 185};
constexpr Point kClickStart{840, 482};
constexpr Point kClickTrain{547, 490};
constexpr Point kClickRace{412, 490};
constexpr Point kClickTutorialClose{480, 420};
constexpr Point kClickContinue{480, 365};

// The development build's placeholder in place of an interstitial, over the whole screen.
inline bool showsPlaceholderAd(const Picture& p) {
    return share(p, kAdBand, gold) > 0.6 && share(p, kAdClose, white) > 0.6;
}
inline bool showsTutorial(const Picture& p) {
    return share(p, kTutorialBand, gold) > 0.6;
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

    int click(Point at) { return WindowRun::click(at.x, at.y); }
    using WindowRun::click;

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
