// The race's two interstitials, at its creation and at its end, over a scripted ad network: what
// they hold up while they show, and that the finished race stays finished once the ad is closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/app/RateDialog.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/KivAdsManager.h"
#include "game/race/GameMenuController.h"
#include "game/race/PlayerMover.h"
#include "tests/game/race/RaceScene.h"

namespace {

using engine::AdKind;
using game::RaceType;
using testing_support::kRaceFrame;

// The scripted network moves only when a test calls finishInitialising, finishLoad or closeAd, so
// the test picks the frame in which an ad becomes ready or goes away.
class RaceAds : public testing_support::RaceScene {
protected:
    RaceAds() = default;
    explicit RaceAds(bool development) : RaceScene(development) {}

    // Read from the live ads manager at each call, so the manager must already exist. Loads are
    // finished and shows are counted by this id.
    const std::string& unit() const { return game::KivAdsManager::Instance->interstitialAdUnitId; }
    // Still in the first scene: the network initialised and an interstitial loaded.
    void readyInterstitial() {
        // Called before start(), since the race asks for its first interstitial as it is created.
        // A failed ASSERT in here leaves only this helper, not the test that called it.
        world->runFrame(kRaceFrame);  // the facade initialises the network
        ASSERT_TRUE(ads.finishInitialising());
        world->runFrame(kRaceFrame);  // it subscribes and loads
        ASSERT_TRUE(ads.finishLoad(AdKind::Interstitial, unit()));
        world->runFrame(kRaceFrame);
    }
    // The interstitial on screen is closed, and the next one loaded.
    void closeInterstitial() {
        // The frame between closing and loading lets the game notice the closed ad before the next
        // load is completed. Without that next load no interstitial would be ready for the race's
        // end.
        ASSERT_TRUE(ads.closeAd());
        world->runFrame(kRaceFrame);
        ASSERT_TRUE(ads.finishLoad(AdKind::Interstitial, unit()));
        world->runFrame(kRaceFrame);
    }
    // Counts exact entries in the whole request log, so the number runs from the start of the
    // test: 1 after the creation's ad, 2 after the end's.
    size_t showRequests() const {
        const std::vector<std::string> all = ads.requests();
        return static_cast<size_t>(
            std::count(all.begin(), all.end(), "show interstitial " + unit()));
    }
    float volume() const { return platform->audio().volume(); }
    float timeScale() const { return world->clock().timeScale(); }
    std::string countdown() const { return race->TimerText->text; }
    // Looks at the player's mover alone; that the rivals are released in the same moment is
    // checked in the race flow tests.
    bool horsesReleased() const { return race->playerMover()->enabled(); }
    engine::SceneObject& placeholder() const { return *world->findObject("Ads/AdCanvas"); }
    engine::Vec2 centreOf(const engine::SceneObject& object) const {
        return engine::screenBoxOf(object, platform->input().screenSize()).center();
    }
    engine::Vec2 centreOf(const std::string& object) const {
        return centreOf(*world->findObject(object));
    }
    // The button a pointer there presses, or none.
    engine::Button* buttonAt(engine::Vec2 at) const {
        // Asks the UI system's own hit test, so a button covered by something that takes the
        // pointer is not returned.
        return world->service<engine::UiSystem>()->buttonAt(at);
    }
    engine::Button* button(const std::string& object) const {
        return world->findObject(object)->find<engine::Button>();
    }
    // Press and release each get a frame of their own, so the UI sees the button go down and then
    // up.
    void click(engine::Vec2 at) {
        engine::InputState& input = platform->input();
        input.pointerDown(0, at);
        world->runFrame(kRaceFrame);
        input.pointerUp(0, at);
        world->runFrame(kRaceFrame);
    }
};

TEST_F(RaceAds, AnInterstitialAtTheRacesCreationHoldsTheCountdownMutedUntilItIsClosed) {
    readyInterstitial();
    start(0, RaceType::Race);
    EXPECT_EQ(ads.onScreen(), AdKind::Interstitial);
    EXPECT_EQ(showRequests(), 1u);
    // Six seconds is twice the countdown's length, so a count that was still running would have
    // passed START by now.
    run(6.0f);
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(countdown(), "3");
    EXPECT_FALSE(horsesReleased());

    closeInterstitial();
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_EQ(timeScale(), 1.0f);
    // The full three seconds are still to run after the ad, which shows that none of the six
    // seconds behind it were counted.
    run(3.1f);
    EXPECT_EQ(countdown(), "START");
    EXPECT_TRUE(horsesReleased());
}

TEST_F(RaceAds, WithNoInterstitialReadyTheRaceIsNeitherMutedNorFrozen) {
    // The network is never initialised here, so no interstitial is loaded when the race is
    // created.
    start(0, RaceType::Race);
    EXPECT_EQ(showRequests(), 0u);
    EXPECT_FALSE(ads.onScreen());
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_EQ(timeScale(), 1.0f);
    run(3.1f);
    EXPECT_EQ(countdown(), "START");
}

// One finished race: `wins` is the counter before it, `gold` and `tokens` the amounts added by it,
// `winsAfter` the counter once it is paid.
struct Ending {
    const char* name;
    RaceType type;
    int place;
    int wins;
    int gold;    // paid
    int tokens;  // paid
    int winsAfter;
};

class RaceEndAds : public RaceAds, public testing::WithParamInterface<Ending> {};

TEST_P(RaceEndAds, ClosingTheInterstitialLeavesTheFinishedRaceFrozenAndPaidOnce) {
    const Ending& e = GetParam();
    readyInterstitial();
    start(0, e.type, e.wins);
    closeInterstitial();
    run(5.0f);  // racing
    // Taken after the start and just before the finish, so the later differences are the race's
    // pay alone.
    const int gold = data->gold;
    const int tokens = data->upperToken;
    finishIn(e.place);
    EXPECT_EQ(ads.onScreen(), AdKind::Interstitial);
    // One request at the creation and one at the end.
    EXPECT_EQ(showRequests(), 2u);
    EXPECT_EQ(volume(), 0.0f);

    // Positions and game time are noted while the ad still shows, so that a single step of the
    // race after closing it would be seen.
    std::vector<engine::Vec3> finished;
    for (auto* horse : race->horses) finished.push_back(horse->transform().position());
    const double gameTime = world->clock().time();
    ASSERT_TRUE(ads.closeAd());
    for (int i = 0; i < 300; ++i) {
        world->runFrame(kRaceFrame);
        // Checked in each frame: time set going for one frame and stopped again would not show in
        // a check after the loop.
        ASSERT_EQ(timeScale(), 0.0f) << "frame " << i;
    }
    // Closing the ad gives the sound back but not the time, which the end panel now holds.
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_EQ(world->clock().time(), gameTime) << "no game time behind the end panel";
    for (size_t i = 0; i < finished.size(); ++i) {
        EXPECT_EQ(race->horses[i]->transform().position(), finished[i]) << "horse " << i;
    }
    finishIn(e.place);  // a late report of the line
    EXPECT_EQ(data->gold, gold + e.gold);
    EXPECT_EQ(data->upperToken, tokens + e.tokens);
    EXPECT_EQ(data->countWins, e.winsAfter);
    EXPECT_EQ(showRequests(), 2u) << "one interstitial per race end";

    // The button must answer although the time scale is 0, otherwise the player could not leave a
    // finished race.
    click(centreOf("Canvas/EndRaceMenu/Continue"));
    EXPECT_EQ(timeScale(), 1.0f) << "leaving the race restores time";
    EXPECT_EQ(data->loadSceneName, "menu");
}

// FirstAtThreeWins pays 50 × (3 + 1) = 200. ThirdAtOneWin pays 25 × (1 + 1) = 50, and its counter
// stops at 0. Training pays a token and leaves the counter at 1.
INSTANTIATE_TEST_SUITE_P(Endings, RaceEndAds,
                         testing::Values(Ending{"FirstAtThreeWins", RaceType::Race, 1, 3, 200, 0,
                                                4},
                                         Ending{"ThirdAtOneWin", RaceType::Race, 3, 1, 50, 0, 0},
                                         Ending{"Training", RaceType::Train, 1, 1, 0, 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// The same helpers over a scene built with the development flag, where a placeholder canvas stands
// in for the network's ads.
class DevelopmentRaceAds : public RaceAds {
protected:
    DevelopmentRaceAds() : RaceAds(true) {}
};

TEST_F(DevelopmentRaceAds, ThePlaceholderCoversTheRaceWithoutFreezingItAndARealClickClosesIt) {
    start(0, RaceType::Race);
    ASSERT_TRUE(placeholder().activeInHierarchy());
    EXPECT_EQ(world->findObject("Ads/AdCanvas/FakeMessageText")->find<engine::Label>()->text,
              "Interstitial Ads");
    EXPECT_EQ(showRequests(), 0u) << "the network is not asked";
    EXPECT_EQ(timeScale(), 1.0f);
    // The point is the middle of a race button, so no button found there means that the
    // placeholder keeps the pointer from it.
    EXPECT_EQ(buttonAt(centreOf("Canvas/Controls/Faster")), nullptr) << "the race takes no pointer";
    // From "3", 1.1 s of running time brings the label to "2"; behind a real interstitial it would
    // still read "3".
    run(1.1f);
    EXPECT_EQ(countdown(), "2") << "the countdown runs behind it";

    click(centreOf("Ads/AdCanvas/CloseButton"));
    EXPECT_FALSE(placeholder().activeInHierarchy());
    EXPECT_EQ(buttonAt(centreOf("Canvas/Controls/Faster")), button("Canvas/Controls/Faster"));
}

TEST_F(DevelopmentRaceAds, AtTheEndThePlaceholderCoversTheEndPanelUnderTheRatePrompt) {
    start(0, RaceType::Race);
    // The creation's placeholder has to go first, or its still being active would prove nothing
    // about the one at the end.
    click(centreOf("Ads/AdCanvas/CloseButton"));
    finishIn(1);  // at 0 wins: the rate prompt too
    ASSERT_TRUE(placeholder().activeInHierarchy());
    engine::RateDialog& prompt = platform->ratePrompt();
    ASSERT_TRUE(prompt.showing());
    // The rate prompt's own buttons may stand there; the end panel's are out of reach.
    for (const char* covered : {"Canvas/EndRaceMenu/Continue", "Canvas/EndRaceMenu/RaceAgain"}) {
        // Compared with the covered button itself, so both no button and another button pass.
        EXPECT_NE(buttonAt(centreOf(covered)), button(covered)) << covered;
    }
    const engine::SceneObject& later = *prompt.dialog()->child("Card/Later");
    EXPECT_EQ(buttonAt(centreOf(later)), later.find<engine::Button>())
        << "the engine's dialog over the placeholder";

    // The prompt lies on top, so it is closed first; only then can the pointer reach the
    // placeholder's close button.
    click(centreOf(later));
    EXPECT_FALSE(prompt.showing());
    click(centreOf("Ads/AdCanvas/CloseButton"));
    EXPECT_FALSE(placeholder().activeInHierarchy());
    EXPECT_EQ(buttonAt(centreOf("Canvas/EndRaceMenu/Continue")),
              button("Canvas/EndRaceMenu/Continue"));
    // With both layers gone the end panel still keeps time stopped.
    EXPECT_EQ(timeScale(), 0.0f);
}

}  // namespace
