// One press, one action, with real X input: a key pressed and let go, or a button clicked, faster
// than a frame (xdotool without delays) acts on the screen that showed when it came, never also on
// the screen it opens. Each is tried three times, since a press split over two frames would pass
// on its own.

#include <gtest/gtest.h>

#include "tests/e2e/GameScreens.h"
#include "tests/e2e/RunProgram.h"

namespace {

using namespace window_testing;

// On PLAY, where the before-race screen's right arrow takes its place.
constexpr Point kClickPlayUnderRight{897, 210};

class OnePress : public GameWindow {
protected:
    void SetUp() override {
        GameWindow::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(openDisplay());
        game_ = startAtMainMenu(HR_PROGRAM);
    }
    // The press, then the before-race screen with the first horse, the only one a new player
    // owns (the arrow would have shown an empty place); HOME goes back for the next try.
    void opensTheBeforeRaceScreenOnly(const std::vector<std::string>& press) {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            ASSERT_EQ(xdotool(press), 0);
            std::this_thread::sleep_for(2s);
            const auto after = screenshot();
            ASSERT_TRUE(after);
            ASSERT_TRUE(showsBeforeRace(*after)) << "not the before-race screen with its horse";
            ASSERT_EQ(testing_support::readFile(logs / "game.log").find("scene 'loading'"),
                      std::string::npos)
                << "a race was started";
            ASSERT_EQ(xdotool({"key", "--delay", "0", "Escape"}), 0);
            ASSERT_TRUE(screenshotUntil(20s, showsMainMenu)) << "HOME did not go back";
        }
    }

    std::unique_ptr<Child> game_;
};

TEST_F(OnePress, EnterOnTheMainMenuOpensTheBeforeRaceScreenAndStartsNoRace) {
    opensTheBeforeRaceScreenOnly({"key", "--delay", "0", "Return"});
}

TEST_F(OnePress, ClicksOnPlayAreNotAlsoClicksOnTheArrowThatTakesItsPlace) {
    const auto clickPlay = [](std::vector<std::string> how) {
        std::vector<std::string> press{"search",
                                       "--name",
                                       "horse-racing",
                                       "mousemove",
                                       "--window",
                                       "%1",
                                       std::to_string(kClickPlayUnderRight.x),
                                       std::to_string(kClickPlayUnderRight.y),
                                       "click"};
        press.insert(press.end(), how.begin(), how.end());
        return press;
    };
    {
        SCOPED_TRACE("one click");
        ASSERT_NO_FATAL_FAILURE(opensTheBeforeRaceScreenOnly(clickPlay({"1"})));
    }
    // Two within a frame: the second came while PLAY showed, as much PLAY's as the first.
    SCOPED_TRACE("a double click");
    opensTheBeforeRaceScreenOnly(clickPlay({"--repeat", "2", "--delay", "0", "1"}));
}

}  // namespace
