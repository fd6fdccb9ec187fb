// A new player's way from no gold to a second horse, upgraded and raced, in a window with real
// input. The first run is a release build's (a new player starts with 0 gold there): its shop
// offers BRANDY for 300 and cannot buy. The later runs are the development build's, on the same
// progress, for its quick earn button and its F8 that ends a race at once. The program is killed
// (SIGKILL, no quit and no save) right after a reward, right after the purchase and right after
// the upgrade: each is in the settings file all the same and still there on the next start.

#include <gtest/gtest.h>
#include <signal.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/ProgramCopy.h"

namespace {

using namespace window_testing;

constexpr int32_t kEarned = 70;        // one press of EARN
constexpr int32_t kBrandyPrice = 300;  // the first horse for sale

bool showsShop(const Picture& p) {
    return share(p, kTitle, gold) > 0.1 && share(p, kUpgrade, green) < 0.1;
}
bool showsStables(const Picture& p) {
    return share(p, kTitle, gold) > 0.1 && share(p, kUpgrade, green) > 0.3;
}
bool canBuy(const Picture& p) {
    return share(p, kBuy, green) > 0.5;
}

class ShopAndStables : public GameWindow {
protected:
    void SetUp() override {
        GameWindow::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(openDisplay());
    }
    // The development build at its main menu.
    std::unique_ptr<Child> startAtMenu() {
        auto game = startGame(HR_PROGRAM);
        EXPECT_TRUE(screenshotUntil(60s, showsMainMenu)) << "no main menu";
        return game;
    }
    // From the main menu: BRANDY at the second place of the before-race screen, the race type
    // (TRAIN or RACE) and START; the race is ended at once.
    void rideBrandy(Point raceType) {
        open(kClickPlay, showsBeforeRace, "before-race screen");
        open(
            kClickRight, [](const Picture& p) { return showsBeforeRace(p) && namesBrandy(p); },
            "BRANDY before the race");
        ASSERT_EQ(click(raceType), 0);
        ASSERT_EQ(click(kClickStart), 0);
        endRaceAtOnce();
    }
    // The stored value of `key`.
    int32_t stored(const char* key) {
        engine::Log log;
        auto store =
            engine::SettingsStore::open(data / std::string(engine::kSettingsFileName), log);
        EXPECT_NE(store, nullptr);
        return store ? store->get(key) : -1;
    }
    // Gives the program a moment to act on the last input, then kills it without a quit.
    void killNow(std::unique_ptr<Child>& game) {
        std::this_thread::sleep_for(700ms);
        game->send(SIGKILL);
        EXPECT_EQ(game->wait(30s), 128 + SIGKILL);
        game.reset();
    }
};

TEST_F(ShopAndStables, ANewPlayerEarnsBuysBrandyUpgradesAndRacesItAndKeepsEachThroughAKill) {
    // 1. A release build: the tutorial, then the shop at BRANDY, which 0 gold cannot buy.
    {
        const testing_support::ProgramCopy release(HR_PROGRAM,
                                                   testing_support::ProgramCopy::releaseBuild);
        auto game = startGame(release.executable());
        ASSERT_TRUE(screenshotUntil(60s, showsTutorial)) << "no tutorial for a new player";
        open(kClickTutorialClose, showsMainMenu, "main menu");
        open(kClickShop, showsShop, "shop");
        const auto shop = screenshot();  // the glide to the first horse for sale is over
        ASSERT_TRUE(shop);
        EXPECT_TRUE(namesBrandy(*shop)) << "the shop opens at BRANDY";
        EXPECT_FALSE(canBuy(*shop)) << "BUY with 0 gold";
        open(kClickHome, showsMainMenu, "main menu after HOME");
        game->stop();
        ASSERT_EQ(game->wait(30s), 0);
        ASSERT_EQ(stored("GoldCurrent"), 0);
        ASSERT_EQ(stored("horse1bought"), 0);
    }

    // 2. EARN on the main menu (the placeholder of a rewarded ad, which pays at once); killed
    // with it on screen, the reward is kept.
    auto game = startAtMenu();
    ASSERT_EQ(click(kClickMenuEarn), 0);
    killNow(game);
    ASSERT_EQ(stored("GoldCurrent"), kEarned) << "the reward lost with the kill";

    // 3. Four more: 350 gold, and BRANDY can be bought; killed right after BUY, it is kept.
    game = startAtMenu();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(click(kClickMenuEarn), 0);
        ASSERT_TRUE(closePlaceholderAd(20s)) << "no placeholder for the rewarded ad";
        // A click that comes in the frame which uncovers the menu is not the menu's.
        ASSERT_TRUE(screenshotUntil(20s, showsMainMenu)) << "no main menu after the ad";
    }
    open(kClickShop, showsShop, "shop");
    const auto affordable = screenshot();
    ASSERT_TRUE(affordable);
    EXPECT_TRUE(canBuy(*affordable)) << "BUY with " << 5 * kEarned << " gold";
    ASSERT_EQ(click(kClickBuy), 0);
    killNow(game);
    EXPECT_EQ(stored("GoldCurrent"), 5 * kEarned - kBrandyPrice);
    ASSERT_EQ(stored("horse1bought"), 1) << "the purchase lost with the kill";

    // 4. BRANDY at the second place of the stables and of the before-race screen; a training
    // race with it earns a token, kept through a kill at the end panel.
    game = startAtMenu();
    open(kClickStables, showsStables, "stables");
    open(kClickRight, namesBrandy, "BRANDY in the stables");
    open(kClickHome, showsMainMenu, "main menu after HOME");
    ASSERT_NO_FATAL_FAILURE(rideBrandy(kClickTrain));
    killNow(game);
    ASSERT_EQ(stored("UpperTokenCount"), 1) << "the race's token lost with the kill";

    // 5. The token on BRANDY's stamina; killed right after, the upgrade is kept.
    game = startAtMenu();
    open(kClickStables, showsStables, "stables");
    open(kClickRight, namesBrandy, "BRANDY in the stables");
    ASSERT_EQ(click(kClickStaminaUpgrade), 0);
    killNow(game);
    EXPECT_EQ(stored("horse1stamina"), 1) << "the upgrade lost with the kill";
    EXPECT_EQ(stored("horse0stamina"), 0);
    EXPECT_EQ(stored("UpperTokenCount"), 0);
    const int32_t goldBeforeRace = stored("GoldCurrent");

    // 6. A race with the upgraded BRANDY, back to the menu; a normal quit keeps it all.
    game = startAtMenu();
    ASSERT_NO_FATAL_FAILURE(rideBrandy(kClickRace));
    ASSERT_EQ(click(kClickContinue), 0);
    ASSERT_TRUE(screenshotUntil(60s, showsMainMenu)) << "no menu after CONTINUE";
    game->stop();
    ASSERT_EQ(game->wait(30s), 0);
    EXPECT_GE(stored("GoldCurrent"), goldBeforeRace);
    EXPECT_EQ(stored("raceType"), 1);
    EXPECT_EQ(stored("horse1stamina"), 1);
    EXPECT_EQ(stored("horse1bought"), 1);
}

}  // namespace
