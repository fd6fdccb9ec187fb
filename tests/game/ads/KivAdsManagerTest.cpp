// The ads facade over a scripted network: start-up, what it does with each report, its callback
// slots, load retries on game time, the single instance, the development build's placeholder,
// the banner, and muting and freezing the game while a real ad is on screen.

#include <algorithm>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_testing::AdsWorld;
using ads_testing::kSdkKey;
using engine::AdKind;
using engine::ScriptedAdNetwork;
using game::KivAdsManager;
using Strings = std::vector<std::string>;

using Facade = AdsWorld;

// start() by itself gets as far as the initialise request. The subscriptions and first loads for
// both kinds wait until the network reports that it is initialised and frames have run. For each
// kind the subscriptions come before the load, so a load's report always finds a listener.
TEST_F(Facade, StartsTheNetworkAndLoadsBothKinds) {
    start();
    EXPECT_EQ(newRequests(), (Strings{"subscribe initialised", "setKey " + kSdkKey, "initialise"}));
    ads.finishInitialising();
    frames();
    EXPECT_EQ(newRequests(),
              (Strings{"subscribe interstitial loaded", "subscribe interstitial load failed",
                       "subscribe interstitial failed to display", "subscribe interstitial hidden",
                       "load interstitial unit-i", "subscribe rewarded loaded",
                       "subscribe rewarded load failed", "subscribe rewarded failed to display",
                       "subscribe rewarded displayed", "subscribe rewarded hidden",
                       "subscribe rewarded reward received", "load rewarded unit-r"}));
    EXPECT_FALSE(KivAdsManager::IsAvailableRewarded());
    // Finishing one kind's load must make that kind alone available, so the interstitial stays
    // unavailable while its load is still in flight.
    ads.finishLoad(AdKind::Rewarded, "unit-r");
    frames();
    EXPECT_TRUE(KivAdsManager::IsAvailableRewarded());
    EXPECT_FALSE(KivAdsManager::IsAvailableInterstitial());
    EXPECT_EQ(capture->count("It seems that the scene doesn't have EventSystem."), 0);
}

TEST_F(Facade, WithoutTheSdkInUseTheNetworkIsNeverTouched) {
    start(R"("isUsedAdsSdk": false)");
    // The callbacks add a failure when they run, so merely being called, now or in the fifty
    // frames below, fails the test.
    facade().ShowRewarded([] { ADD_FAILURE(); }, [] { ADD_FAILURE(); });
    facade().ShowInterstitial([] { ADD_FAILURE(); });
    frames(50);
    EXPECT_FALSE(KivAdsManager::IsAvailableRewarded());
    EXPECT_TRUE(newRequests().empty());
    EXPECT_EQ(timeScale(), 1.0f);
}

struct BadSettings {
    const char* name;
    // Edits the build settings in place, before the facade starts, and spoils one value per case.
    std::function<void(engine::BuildSettings&)> spoil;
    const char* named;  // the setting the log line names
};

class BadAdSettings : public AdsWorld, public testing::WithParamInterface<BadSettings> {};

TEST_P(BadAdSettings, TurnTheAdsOffWithOneLineWithoutTheValue) {
    // The spoiling comes before start() so that the facade already meets the bad value at
    // start-up. The scene itself asks for ads and a banner, which leaves the build setting as the
    // one reason to turn them off.
    GetParam().spoil(scenes.settings());
    start(R"("isUsedAdsSdk": true, "isNeedBanner": true)");
    facade().ShowBanner();
    facade().HideBanner();
    facade().ShowRewarded([] { ADD_FAILURE(); }, {});
    // Three seconds is longer than the two-second wait before a banner is created, so a banner
    // request left pending by ShowBanner would show up in the check below.
    seconds(3.0f);
    EXPECT_TRUE(ads.requests().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    int lines = 0;
    for (const auto& line : capture->lines()) {
        if (line.text.find("ads are off") == std::string::npos) continue;
        ++lines;
        // The line has to name the faulty setting, but the next two checks fail if it repeats a
        // run of the key's characters or the start of an ad unit id.
        EXPECT_NE(line.text.find(GetParam().named), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("kkkkkkkk"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("unit-"), std::string::npos) << line.text;
    }
    // Exactly one line is wanted although start-up, both banner calls and the rewarded show all
    // pass through the switched-off facade.
    EXPECT_EQ(lines, 1);
}

// The cases cover an absent value, a key one character too short, a key of full length with a
// space at index 40, and an id containing a quote. Length and content are therefore both checked.
// The key must hold at least 41 characters for that index to exist.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadAdSettings,
    testing::Values(
        BadSettings{"NoKey", [](engine::BuildSettings& b) { b.adsSdkKey.clear(); }, "adsSdkKey"},
        BadSettings{"ShortKey", [](engine::BuildSettings& b) { b.adsSdkKey.pop_back(); },
                    "adsSdkKey"},
        BadSettings{"KeyWithSpace", [](engine::BuildSettings& b) { b.adsSdkKey[40] = ' '; },
                    "adsSdkKey"},
        BadSettings{"NoRewardedId", [](engine::BuildSettings& b) { b.rewardedAdUnitId.clear(); },
                    "rewardedAdUnitId"},
        BadSettings{"BannerIdWithQuote",
                    [](engine::BuildSettings& b) { b.bannerAdUnitId = "unit\"b"; },
                    "bannerAdUnitId"}),
    [](const testing::TestParamInfo<BadSettings>& param) { return std::string(param.param.name); });

// What one report does after a show of a ready ad: the callbacks it runs, whether the game is
// muted and frozen afterwards, and what the facade asks of the network.
struct ReportCase {
    const char* name;
    AdKind shown;
    // A null function means that the show itself fails. The test then arms the failure before
    // showing, instead of sending a report afterwards.
    std::function<void(ScriptedAdNetwork&)> report;
    int completed;    // the interstitial's or the reward's callback
    int uncompleted;  // the rewarded ad's closed callback
    // Stands for both volume and time scale: true expects 0 for each, false expects 1.
    bool stillOnScreen;
    // What the facade asks for after the show, in order. The show's own request is not part of it.
    Strings requests;
};

class Reports : public AdsWorld, public testing::WithParamInterface<ReportCase> {};

TEST_P(Reports, RunTheRightCallbackAndRestoreTheGame) {
    const ReportCase& c = GetParam();
    startReady();
    int completed = 0;
    int uncompleted = 0;
    // The failure has to be armed before the show call below, as that is the call it applies to.
    if (c.report == nullptr) ads.failNextShow(c.shown, 9);
    if (c.shown == AdKind::Interstitial) {
        facade().ShowInterstitial([&] { ++completed; });
    } else {
        facade().ShowRewarded([&] { ++completed; }, [&] { ++uncompleted; });
    }
    // The game is muted and frozen as soon as the show call returns, before a frame runs. This
    // also holds when the show is going to fail, because that report is acted on in a later frame.
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    // Discards what the show itself asked for, so the last check sees just the requests that
    // follow the report.
    newRequests();
    if (c.report) c.report(ads);
    frames(2);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(uncompleted, c.uncompleted);
    EXPECT_EQ(volume(), c.stillOnScreen ? 0.0f : 1.0f);
    EXPECT_EQ(timeScale(), c.stillOnScreen ? 0.0f : 1.0f);
    EXPECT_EQ(newRequests(), c.requests);
}

// An ad that ends or fails restores the game and loads its kind again. A failed display does so
// without running a callback. A reward restores the game by itself, without waiting for the ad to
// be hidden, while a rewarded ad that is merely displayed leaves the game frozen and asks for
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Facade, Reports,
    testing::Values(
        ReportCase{"InterstitialHidden",
                   AdKind::Interstitial,
                   [](ScriptedAdNetwork& n) { n.closeAd(); },
                   1,
                   0,
                   false,
                   {"load interstitial unit-i"}},
        ReportCase{"InterstitialFailedToDisplay",
                   AdKind::Interstitial,
                   nullptr,
                   0,
                   0,
                   false,
                   {"load interstitial unit-i"}},
        ReportCase{
            "RewardedDisplayedOnly", AdKind::Rewarded, [](ScriptedAdNetwork&) {}, 0, 0, true, {}},
        ReportCase{"RewardReceived",
                   AdKind::Rewarded,
                   [](ScriptedAdNetwork& n) { n.earnReward(); },
                   1,
                   0,
                   false,
                   {"load rewarded unit-r"}},
        ReportCase{"RewardedHiddenWithoutReward",
                   AdKind::Rewarded,
                   [](ScriptedAdNetwork& n) { n.closeAd(); },
                   0,
                   1,
                   false,
                   {"load rewarded unit-r"}},
        ReportCase{"RewardThenHiddenRunBoth",
                   AdKind::Rewarded,
                   [](ScriptedAdNetwork& n) {
                       // Each of the two reports is handled in full: the reward makes completed 1
                       // and asks for a load, then the hidden report makes uncompleted 1 and asks
                       // for another. That is why the same load is expected twice.
                       n.earnReward();
                       n.closeAd();
                   },
                   1,
                   1,
                   false,
                   {"load rewarded unit-r", "load rewarded unit-r"}},
        ReportCase{"RewardedFailedToDisplay",
                   AdKind::Rewarded,
                   nullptr,
                   0,
                   0,
                   false,
                   {"load rewarded unit-r"}}),
    [](const testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.name); });

TEST_F(Facade, LoadedReportsChangeNothing) {
    start();
    ads.finishInitialising();
    frames();
    newRequests();
    ads.finishLoad(AdKind::Interstitial, "unit-i");
    ads.finishLoad(AdKind::Rewarded, "unit-r");
    // Five seconds is more than the three-second retry wait, so a retry wrongly left running after
    // a successful load would be seen as a request.
    seconds(5.0f);
    EXPECT_TRUE(newRequests().empty());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
}

TEST_F(Facade, ShowWithNothingReadyIsDroppedQuietly) {
    start();
    ads.finishInitialising();
    frames();
    newRequests();
    // Both loads have been asked for but not finished, so neither kind is ready. The show is
    // dropped rather than kept for later: its callbacks do not run and the game is not frozen.
    facade().ShowInterstitial([] { ADD_FAILURE(); });
    facade().ShowRewarded([] { ADD_FAILURE(); }, [] { ADD_FAILURE(); });
    frames(3);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_TRUE(newRequests().empty());  // the loads in flight go on; no extra one
}

TEST_F(Facade, LoadFailuresAreRetriedEveryThreeSecondsOfGameTime) {
    start();
    ads.finishInitialising();
    frames();
    newRequests();
    // Each round brackets the wait: nothing after 2.8 s, then the load by 3.2 s. Repeating it
    // three times shows that a failed retry starts a new wait and that the wait does not grow.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(ads.failLoad(AdKind::Rewarded, "unit-r"));
        seconds(2.8f);
        EXPECT_TRUE(newRequests().empty()) << attempt;
        seconds(0.4f);
        EXPECT_EQ(newRequests(), (Strings{"load rewarded unit-r"})) << attempt;
    }
    ASSERT_TRUE(ads.failLoad(AdKind::Interstitial, "unit-i"));
    // Lets the failure reach the facade, so that its wait has begun before the clock is stopped.
    frames();
    world->clock().setTimeScale(0.0f);
    // Ten seconds of frames add no game time at a time scale of 0, so the three-second wait does
    // not run out. It ends once the scale is back at 1.
    seconds(10.0f);
    EXPECT_TRUE(newRequests().empty());
    world->clock().setTimeScale(1.0f);
    seconds(3.1f);
    EXPECT_EQ(newRequests(), (Strings{"load interstitial unit-i"}));
}

// The local network finds the creative's picture missing when a load completes: a load failure
// like any other, which the facade retries every 3 seconds.
TEST_F(Facade, ACreativeThatCannotBeShownFailsItsLoadAndIsRetried) {
    engine::HouseAdSettings& house = scenes.settings().houseAds;
    // With both delays at zero, initialising and the first loads are over within the three frames
    // run below, and the waits that remain are the facade's own retries.
    house.initialiseSeconds = 0.0;
    house.loadSeconds = 0.0;
    house.creatives = {{"ads/missing.png", "GONE", ""}};
    platformAds = engine::AdNetworkChoice::House;
    start();
    const std::string failed = "house ads: the creative 'ads/missing.png' cannot be shown";
    // Counts over the whole log since the start, so the expected numbers add up instead of
    // beginning again at each check.
    const auto failures = [&] {
        return std::count_if(capture->lines().begin(), capture->lines().end(),
                             [&](const auto& line) { return line.text.starts_with(failed); });
    };
    frames(3);
    EXPECT_EQ(failures(), 2) << "the first load of each kind";
    seconds(10.0f);
    // Ten seconds have room for retries after about 3, 6 and 9 s. That makes three for each of the
    // two kinds, so 2 + 6 = 8 lines in total.
    EXPECT_EQ(failures(), 2 + 2 * 3) << "three retries of each";
    EXPECT_FALSE(KivAdsManager::IsAvailableInterstitial());
    EXPECT_FALSE(KivAdsManager::IsAvailableRewarded());
}

TEST_F(Facade, EachShowReplacesItsSlotsWhichStayAfterRunning) {
    startReady();
    Strings ran;
    facade().ShowRewarded([&] { ran.push_back("first reward"); },
                          [&] { ran.push_back("first closed"); });
    // A second show before the first ad ended: nothing is ready, only the slots change.
    facade().ShowRewarded([&] { ran.push_back("second reward"); }, {});
    // The slot is not cleared by running: each report the network sends runs it.
    ads.earnReward();
    ads.earnReward();
    // The second show passed an empty closed callback, so closing the ad adds nothing to the list.
    // The first show's closed callback must not come back.
    ads.closeAd();
    frames(2);
    EXPECT_EQ(ran, (Strings{"second reward", "second reward"}));

    // An empty callback replaces a set one as well.
    facade().ShowInterstitial([&] { ran.push_back("interstitial"); });
    // The ad from the line above is still open, so this call changes just the slot. Closing the ad
    // then runs nothing, yet the game must still be unfrozen.
    facade().ShowInterstitial({});
    ads.closeAd();
    frames(2);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Facade, ASecondSceneFacadeDestroysItsOwnObject) {
    scenes.write("second", sceneText(R"("isUsedAdsSdk": true)"));
    startReady();
    int rewards = 0;
    facade().ShowRewarded([&] { ++rewards; }, {});
    // Kept to compare addresses after the scene change: the surviving facade must be the same
    // object, not a new one in its place.
    KivAdsManager* first = &facade();
    ASSERT_TRUE(world->loadSceneNow("second"));
    frames(2);
    EXPECT_EQ(&facade(), first);
    int facades = 0;
    world->forEachRoot([&](engine::SceneObject& root) {
        // Counts the root objects that carry a facade. The second scene brought its own, so a
        // count of one shows that the newcomer's whole object is gone.
        if (root.find<KivAdsManager>()) ++facades;
    });
    EXPECT_EQ(facades, 1);
    ads.earnReward();
    frames();
    // The callback was set before the second scene was loaded, so it runs only if the first facade
    // kept its slots and its subscriptions through the change.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(std::count(ads.calls().begin(), ads.calls().end(), "initialise"), 1);
}

TEST_F(Facade, WarnsOnceWhenTheFirstSceneHasNoEventSystem) {
    start(R"("isUsedAdsSdk": true)", false);
    EXPECT_EQ(capture->count("It seems that the scene doesn't have EventSystem."), 1);
    // The three requests are the normal start-up ones: subscribe, set the key and initialise. The
    // missing event system costs a warning, not the ads.
    EXPECT_EQ(newRequests().size(), 3u);  // works otherwise
}

struct FakeAdCase {
    const char* name;
    bool rewarded;
    const char* message;
};

class DevelopmentBuild : public AdsWorld, public testing::WithParamInterface<FakeAdCase> {};

TEST_P(DevelopmentBuild, ShowsThePlaceholderAndGrantsAtOnce) {
    // Has to be set before startReady(), since the placeholder canvas is already expected to
    // exist, switched off, once start-up is over.
    scenes.settings().development = true;
    startReady();
    engine::SceneObject* canvas = world->findObject("Ads/AdCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->activeSelf());
    newRequests();
    Strings ran;
    // Records whether the canvas was already visible when the callback ran, which is how the test
    // learns the order of granting and showing.
    auto granted = [&] {
        ran.push_back(canvas->activeSelf() ? "after the panel" : "before the panel");
    };
    if (GetParam().rewarded) {
        facade().ShowRewarded(granted, [&] { ran.push_back("closed"); });
    } else {
        facade().ShowInterstitial(granted);
    }
    // No frame has run since the show call, so the grant happens inside that call and before the
    // canvas is switched on.
    EXPECT_EQ(ran, (Strings{"before the panel"}));
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(world->findObject("Ads/AdCanvas/FakeMessageText")->find<engine::Label>()->text,
              GetParam().message);
    // Unlike a real ad, the placeholder neither freezes nor mutes the game.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
    world->findObject("Ads/AdCanvas/CloseButton")->find<engine::Button>()->click();
    frames(2);
    EXPECT_FALSE(canvas->activeSelf());
    // Closing the placeholder runs no callback: the rewarded case passed a closed callback, and it
    // must not appear here.
    EXPECT_EQ(ran, (Strings{"before the panel"}));
    EXPECT_TRUE(newRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(Facade, DevelopmentBuild,
                         testing::Values(FakeAdCase{"Interstitial", false, "Interstitial Ads"},
                                         FakeAdCase{"Rewarded", true, "Rewarded Video Ads"}),
                         [](const testing::TestParamInfo<FakeAdCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Facade, TheBannerComesTwoSecondsAfterShowBannerWhenNeeded) {
    start(R"("isUsedAdsSdk": true, "isNeedBanner": true, "bannerPosition": 2)");
    newRequests();
    facade().ShowBanner();
    // 1.9 s is just short of the two-second wait, and the further 0.2 s brings the total to 2.1 s,
    // just past it. The banner is created and shown together, at the position that the scene's
    // value 2 selects.
    seconds(1.9f);
    EXPECT_TRUE(newRequests().empty());
    seconds(0.2f);
    EXPECT_EQ(newRequests(), (Strings{"createBanner unit-b TopRight", "showBanner unit-b"}));
    // No frame runs before the check, so hiding acts at once. It destroys the banner instead of
    // keeping it hidden.
    facade().HideBanner();
    EXPECT_EQ(newRequests(), (Strings{"destroyBanner unit-b"}));
}

TEST_F(Facade, WithoutBannerShowBannerAsksNothingAndHideBannerStillAsks) {
    start();
    newRequests();
    facade().ShowBanner();
    seconds(3.0f);
    EXPECT_TRUE(newRequests().empty());
    // Hiding does not ask whether a banner is needed or was ever created, so the destroy request
    // goes out even here.
    facade().HideBanner();
    EXPECT_EQ(newRequests(), (Strings{"destroyBanner unit-b"}));
}

}  // namespace
