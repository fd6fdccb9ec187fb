// The cross-promotion banner in a window, with real input: the main menu shows the banner of the
// list the game ships, or in a release build of the list it downloads (from a server of the
// test's own on the loopback address); a click on it opens the other game's store page and hides
// the banner. The desktop's link opener is replaced, through PATH, by a stand-in that writes down
// the address it is given, so no browser starts and no outside address is contacted.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/e2e/GameScreens.h"
#include "tests/e2e/ProgramCopy.h"
#include "tests/e2e/RunProgram.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

using namespace window_testing;

// The banner over the link buttons, bottom left: the sky of its paddock and its grass, left of
// the horse and the lettering.
constexpr Box kBannerSky{26, 394, 64, 408};
constexpr Box kBannerGrass{26, 430, 64, 442};
constexpr Point kClickBanner{250, 417};
const Rgb sky = [](int r, int g, int b) { return b > 190 && b > r + 25 && b > g; };

bool showsBanner(const Picture& p) {
    return share(p, kBannerSky, sky) > 0.7 && share(p, kBannerGrass, green) > 0.7;
}

// Every line of `file`, none when it is not there (yet).
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool logHas(const std::filesystem::path& file, const std::string& wanted) {
    for (const auto& line : linesOf(file)) {
        if (line.find(wanted) != std::string::npos) return true;
    }
    return false;
}

// The program in the window with the desktop's link opener replaced, through PATH, by a stand-in
// that writes each address it gets to opened.txt.
class CrossPromotion : public GameWindow {
protected:
    std::unique_ptr<Child> startRecordingLinks(const std::string& program,
                                               std::vector<std::string> environment = {}) {
        const auto bin = logs / "bin";
        std::filesystem::create_directories(bin);
        {
            std::ofstream opener(bin / "xdg-open");
            opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened().string() << "'\n";
        }
        EXPECT_EQ(chmod((bin / "xdg-open").c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        environment.push_back("PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
        return startGame(program, "game.log", std::move(environment));
    }
    std::filesystem::path opened() const { return logs / "opened.txt"; }

    // Closes the tutorial, waits for the banner on the main menu and clicks it: the banner hides,
    // the log names the store link and the stand-in gets the store's web page of `package`.
    void clickTheBannerOf(const std::string& package) {
        ASSERT_TRUE(screenshotUntil(60s, showsTutorial)) << "no tutorial for a new player";
        ASSERT_EQ(click(kClickTutorialClose), 0);
        ASSERT_TRUE(screenshotUntil(20s, [](const Picture& p) {
            return showsMainMenu(p) && showsBanner(p);
        })) << "no banner on the main menu";

        ASSERT_EQ(click(kClickBanner), 0);
        ASSERT_TRUE(screenshotUntil(20s, [](const Picture& p) {
            return showsMainMenu(p) && !showsBanner(p);
        })) << "the banner stays after its click";
        EXPECT_TRUE(logHas(logs / "game.log", "OPEN market://details?id=" + package));
        for (int wait = 0; wait < 100 && linesOf(opened()).empty(); ++wait)
            std::this_thread::sleep_for(100ms);
        EXPECT_EQ(
            linesOf(opened()),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + package});
    }
};

TEST_F(CrossPromotion, TheBannerFromTheShippedListOpensTheOtherGamesStorePageAndHides) {
    ASSERT_TRUE(openDisplay());
    auto game = startRecordingLinks(HR_PROGRAM);
    clickTheBannerOf("com.tessaly.horsefarm");
    game->stop();
    EXPECT_EQ(game->wait(30s), 0);
}

// A release build downloads the list from the address of its build settings: here a server of
// the test's own on the loopback address, with a game the shipped list does not name.
TEST_F(CrossPromotion, AReleaseBuildShowsTheBannerOfTheDownloadedListAndOpensItsGame) {
    const std::string picture = testing_support::readFile(
        std::filesystem::path(HR_PROGRAM).parent_path() / "assets/promo/horsefarm.png");
    ASSERT_FALSE(picture.empty());
    testing_support::LoopbackServer pictures({{"/banner.png", {.body = picture}}});
    testing_support::LoopbackServer lists(
        {{"/tessaly/android/games.txt",
          {.body = pictures.address("/banner.png") + ";com.tessaly.derbynight;7\r\n"}}});
    const testing_support::ProgramCopy release(HR_PROGRAM, [&lists](nlohmann::json& settings) {
        testing_support::ProgramCopy::releaseBuild(settings);
        settings["crossPromoListUrl"] = lists.address("/{0}/{1}/games.txt");
    });
    ASSERT_TRUE(openDisplay());
    auto game = startRecordingLinks(release.executable(), {"no_proxy=127.0.0.1"});
    clickTheBannerOf("com.tessaly.derbynight");
    EXPECT_EQ(lists.requests(), 1u) << "the list is asked for once";
    EXPECT_EQ(pictures.requests(), 1u);
    game->stop();
    EXPECT_EQ(game->wait(30s), 0);
}

}  // namespace
