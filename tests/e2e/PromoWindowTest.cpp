// The cross-promotion banner in a window, with real input: the main menu shows the banner of the
// list the game ships; a click on it opens the other game's store page and hides the banner.
// The desktop's link opener is replaced, through PATH, by a stand-in that writes down the
// address it is given, so no browser starts and no outside address is contacted.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/e2e/GameScreens.h"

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

using CrossPromotion = GameWindow;

TEST_F(CrossPromotion, TheBannerFromTheShippedListOpensTheOtherGamesStorePageAndHides) {
    ASSERT_TRUE(openDisplay());
    const auto bin = logs / "bin";
    std::filesystem::create_directories(bin);
    const auto opened = logs / "opened.txt";
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
    }
    ASSERT_EQ(chmod((bin / "xdg-open").c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    auto game = startGame(HR_PROGRAM, "game.log",
                          {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")});

    ASSERT_TRUE(screenshotUntil(60s, showsTutorial)) << "no tutorial for a new player";
    ASSERT_EQ(click(kClickTutorialClose), 0);
    ASSERT_TRUE(screenshotUntil(20s, [](const Picture& p) {
        return showsMainMenu(p) && showsBanner(p);
    })) << "no banner on the main menu";

    ASSERT_EQ(click(kClickBanner), 0);
    ASSERT_TRUE(screenshotUntil(20s, [](const Picture& p) {
        return showsMainMenu(p) && !showsBanner(p);
    })) << "the banner stays after its click";
    EXPECT_TRUE(logHas(logs / "game.log", "OPEN market://details?id=com.tessaly.horsefarm"));
    for (int wait = 0; wait < 100 && linesOf(opened).empty(); ++wait)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(linesOf(opened),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.tessaly.horsefarm"});

    game->stop();
    EXPECT_EQ(game->wait(30s), 0);
}

}  // namespace
