// The local ad network on a world of its own, with the real generated pictures as creatives and
// a clock the test moves by hand.

#include "engine/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdReportDelivery.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAdView.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"
#include "tests/engine/ads/AdWorld.h"
#include "tests/support/ScreenLayout.h"

namespace {

using engine::AdKind;
using engine::HouseAdSettings;
using engine::SceneObject;

// Runs the local ad network inside a real World and checks what it reports, what it puts on screen
// and what it releases. A test calls start(), which wires world, report delivery, network and
// listener together, and for full-screen ads usually goes on through initialise(), ready(), show()
// and pressClose(). Delays are measured on `now`, which moves only when a test moves it, while
// frames let the network post reports and the listener receive them. Creatives, delays and rates
// come from one settings value, which some tests change before start(). The fixture is shared by
// plain and parameterised tests; the banner anchor table needs no world.
HouseAdSettings houseSettings() {
    HouseAdSettings settings;
    settings.initialiseSeconds = 0.2;
    settings.loadSeconds = 1.5;
    settings.closeAfterSeconds = 3.0;
    settings.rewardSeconds = 5.0;
    settings.creatives = {{"textures/coat0.png", "FIRST", "one"},
                          {"textures/coat1.png", "SECOND", "two"},
                          {"textures/silk0.png", "THIRD", "three"}};
    settings.banner = "textures/silk1.png";
    settings.bannerText = "RIDE NOW";
    return settings;
}

// network and listener stay null until start() has run, so start() comes before every helper that
// uses them. Tests of full-screen ads also need initialise() before a load can succeed.
class LocalAdWorld : public testing::Test {
protected:
    // Game time per frame, unrelated to the ad delays: after(1.5) runs two frames, only 1/30 s of
    // game time, yet a load of 1.5 s comes due because `now` moved.
    static constexpr float kFrame = 1.0f / 60.0f;

    // Both systems are declared after the world and so are destroyed before it; taking them out
    // here keeps the world from outliving systems it still has registered. The network is null in
    // a test that never called start().
    ~LocalAdWorld() override {
        world.quit();
        if (network) world.removeSystem(*network);
        world.removeSystem(delivery);
    }

    void start(HouseAdSettings settings = houseSettings()) {
        ASSERT_TRUE(world.loadSceneNow("first"));
        assets.provideTo(world);
        world.addSystem(delivery);
        // The lambda reads the fixture's `now` through `this`, so a change to it counts at the
        // network's next look at the clock. The network is built here and not as a plain member
        // because its settings differ from test to test.
        network = std::make_unique<engine::LocalAdNetwork>(world, std::move(settings),
                                                           [this] { return now; });
        world.addSystem(*network);
        world.provide<engine::AdNetwork>(*network);
        listener = &world.createObject("Listener").add<ads_testing::Listener>();
        // The fixture holds a bare pointer to this component, so its object has to outlive the
        // first scene when a test loads the second.
        world.keep(listener->object());
        listener->listenToAll(*network);
    }
    // Moves the clock on, then runs a frame (in which the network posts what came due) and the
    // next one (in which the reports arrive).
    void after(double seconds) {
        // after(0.0) is useful too: time stands still, but the two frames still let pending
        // reports and removals through.
        now += seconds;
        world.runFrame(kFrame);
        world.runFrame(kFrame);
    }
    // Waits exactly initialiseSeconds from houseSettings(); a longer delay there needs a longer
    // wait here.
    void initialise() {
        network->initialise();
        after(0.2);
    }
    // Waits exactly loadSeconds, and does not check the outcome: FailedLoads uses it as well, to
    // reach the moment the load fails.
    void ready(AdKind kind, const std::string& unit) {
        network->load(kind, unit);
        after(1.5);
    }
    SceneObject* adOnScreen() const { return world.findObject("HouseAd"); }
    // Found even while it is hidden, so a non-null result does not mean the player can press it;
    // tests ask activeInHierarchy() for that.
    SceneObject* closeButton() const { return world.findObject("HouseAd/CloseButton"); }
    // Clicks the component directly, without pointer input or a frame. The ad is removed and its
    // hidden report delivered only when the caller runs a frame.
    void pressClose() {
        ASSERT_NE(closeButton(), nullptr);
        closeButton()->find<engine::Button>()->click();
    }
    // Needs an ad on screen, as the lookup is used unchecked.
    std::string pictureShown() const {
        return world.findObject("HouseAd/Poster")->find<engine::Picture>()->picture;
    }

    // Before the world, which takes a copy of the build settings.
    static bool writeScenes(testing_support::TestScenes& scenes) {
        scenes.write("first", R"({"objects": [{"name": "Stand"}]})");
        scenes.write("second", R"({"objects": [{"name": "Stand"}]})");
        return true;
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    // Present for its side effect: members are initialised in the order they are declared, so the
    // scene files are written before `world` below asks for the settings. Moving it under `world`
    // would break that.
    bool written_ = writeScenes(scenes);
    engine::World world{scenes.settings(), registry};
    engine::AssetLibrary assets{HR_ASSETS_DIR, world.log()};
    engine::AdReportDelivery delivery{world};
    std::unique_ptr<engine::LocalAdNetwork> network;
    ads_testing::Listener* listener = nullptr;
    double now = 1000.0;
};

TEST_F(LocalAdWorld, InitialisesAndLoadsAfterTheirDelaysOnTheRealClockInTheFrameAfter) {
    start();
    // Game time stands still while an ad shows: the network's times must not depend on it.
    world.clock().setTimeScale(0.0f);
    network->initialise();
    // The frames are run one by one here instead of through after(), so that the test can look
    // between the frame that posts a report and the frame that delivers it.
    now += 0.1;
    world.runFrame(kFrame);
    world.runFrame(kFrame);
    EXPECT_TRUE(listener->heard.empty());
    now += 0.1;
    world.runFrame(kFrame);
    EXPECT_TRUE(listener->heard.empty()) << "a report arrives in the frame after it happened";
    world.runFrame(kFrame);
    EXPECT_EQ(listener->reports(), std::vector<std::string>{"initialised"});

    network->load(AdKind::Interstitial, "unit-i");
    // 1.4 s falls short of the 1.5 s load; the next 0.1 s completes it.
    after(1.4);
    EXPECT_FALSE(network->isReady(AdKind::Interstitial, "unit-i"));
    after(0.1);
    EXPECT_TRUE(network->isReady(AdKind::Interstitial, "unit-i"));
    EXPECT_EQ(listener->reports().back(), "interstitial loaded unit-i");
}

struct FailedLoad {
    const char* name;
    double failureRate;
    double fillRate;
    std::vector<engine::HouseAdCreative> creatives;
    int errorCode;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
    // messages.
    friend void PrintTo(const FailedLoad& load, std::ostream* out) { *out << load.name; }
};

// LocalAdWorld already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FailedLoads : public LocalAdWorld, public testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedLoads, ReportTheirCause) {
    // The settings are complete before start(), which hands them over to the network.
    HouseAdSettings settings = houseSettings();
    settings.failureRate = GetParam().failureRate;
    settings.fillRate = GetParam().fillRate;
    settings.creatives = GetParam().creatives;
    // Set up before start(), so that a warning is caught whether it is logged at construction or
    // at the load.
    engine::LogCapture capture(world.log());
    start(settings);
    initialise();
    ready(AdKind::Rewarded, "unit-r");
    // Entry 0 is the initialisation and entry 1 the failed load; the count is asserted because the
    // lines below index into the list.
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1].report, "rewarded load failed unit-r");
    EXPECT_EQ(listener->heard[1].details.errorCode, GetParam().errorCode);
    EXPECT_FALSE(network->isReady(AdKind::Rewarded, "unit-r"));
    if (GetParam().errorCode == engine::ad_errors::kCreativeMissing) {
        EXPECT_TRUE(capture.contains(engine::LogLevel::Warning,
                                     "house ads: the creative 'ads/missing.png' cannot be shown"));
    }
}

// Rates of exactly 0 and 1 leave nothing to chance. NetworkDown fails although its fill rate is 1,
// and NoCreatives gives no fill although its fill rate is 1, because there is nothing to show. The
// row names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    LocalAdNetwork, FailedLoads,
    testing::Values(FailedLoad{"NetworkDown", 1.0, 1.0, houseSettings().creatives,
                               engine::ad_errors::kNetworkError},
                    FailedLoad{"NoFill", 0.0, 0.0, houseSettings().creatives,
                               engine::ad_errors::kNoFill},
                    FailedLoad{"NoCreatives", 0.0, 1.0, {}, engine::ad_errors::kNoFill},
                    FailedLoad{"CreativeMissing",
                               0.0,
                               1.0,
                               {{"ads/missing.png", "GONE", ""}},
                               engine::ad_errors::kCreativeMissing}),
    [](const testing::TestParamInfo<FailedLoad>& param) { return std::string(param.param.name); });

TEST_F(LocalAdWorld, ALoadBeforeInitialisationFails) {
    start();
    network->load(AdKind::Interstitial, "unit-i");
    // One frame without moving `now` is enough: this failure does not wait for loadSeconds.
    world.runFrame(kFrame);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].details.errorCode, engine::ad_errors::kNotInitialised);
}

TEST_F(LocalAdWorld, TheCommandLineForcesEveryLoadToFillOrToFail) {
    // Neither 0 nor 1, so a rate that forced() left as it was would show up in the checks.
    HouseAdSettings tuned = houseSettings();
    tuned.failureRate = 0.3;
    tuned.fillRate = 0.5;
    const HouseAdSettings house =
        engine::LocalAdNetwork::forced(tuned, engine::AdNetworkChoice::House);
    EXPECT_EQ(house.failureRate, 0.0);
    EXPECT_EQ(house.fillRate, 1.0);
    EXPECT_EQ(
        engine::LocalAdNetwork::forced(tuned, engine::AdNetworkChoice::AlwaysFail).failureRate,
        1.0);
    // Forcing changes the odds, not the content.
    EXPECT_EQ(house.creatives, tuned.creatives);
}

TEST_F(LocalAdWorld, AnInterstitialCoversTheScreenAndClosesOnlyAfterItsCountdown) {
    start();
    initialise();
    ready(AdKind::Interstitial, "unit-i");
    network->show(AdKind::Interstitial, "unit-i");
    EXPECT_FALSE(network->isReady(AdKind::Interstitial, "unit-i")) << "a shown ad is used up";
    ASSERT_NE(adOnScreen(), nullptr);
    const auto* canvas = adOnScreen()->find<engine::Canvas>();
    EXPECT_TRUE(canvas->modal);
    EXPECT_GT(canvas->order, 1000) << "above the engine's own dialogs";
    EXPECT_EQ(pictureShown(), "textures/coat0.png");
    EXPECT_EQ(world.findObject("HouseAd/Band/Headline")->find<engine::Label>()->text, "FIRST");
    EXPECT_EQ(world.findObject("HouseAd/Countdown/Caption")->find<engine::Label>()->text, "3");

    // 2.9 s of the 3 s countdown; the later after(0.1) completes it.
    after(2.9);
    EXPECT_FALSE(closeButton()->activeInHierarchy());
    closeButton()->find<engine::Button>()->click();  // not there for the player yet
    after(0.0);
    EXPECT_NE(adOnScreen(), nullptr);
    after(0.1);
    EXPECT_TRUE(closeButton()->activeInHierarchy());
    EXPECT_FALSE(world.findObject("HouseAd/Countdown")->activeSelf());

    // The count is taken before the click to show that click() itself reports nothing, so a
    // listener is not called back from inside the button's handler.
    const size_t before = listener->heard.size();
    pressClose();
    EXPECT_EQ(listener->heard.size(), before) << "hidden arrives in the frame after the click";
    world.runFrame(kFrame);
    EXPECT_EQ(listener->reports().back(), "interstitial hidden unit-i");
    EXPECT_EQ(adOnScreen(), nullptr);
    EXPECT_EQ(network->onScreen(), nullptr);
}

TEST_F(LocalAdWorld, ARewardedAdCountsDownToItsRewardThenOffersClose) {
    start();
    initialise();
    ready(AdKind::Rewarded, "unit-r");
    network->show(AdKind::Rewarded, "unit-r");
    // A single frame is enough, since show() posts the displayed report itself and the next frame
    // delivers it.
    world.runFrame(kFrame);
    EXPECT_EQ(listener->reports().back(), "rewarded displayed unit-r");
    EXPECT_EQ(world.findObject("HouseAd/RewardTimer/Caption")->find<engine::Label>()->text,
              "Reward in 5 s");
    // 0.5 s of the 5 s is left and the caption says 1, so the seconds are rounded up. CLOSE is
    // still hidden although closeAfterSeconds (3) has passed: a rewarded ad waits for its reward
    // instead.
    after(4.5);
    EXPECT_EQ(world.findObject("HouseAd/RewardTimer/Caption")->find<engine::Label>()->text,
              "Reward in 1 s");
    EXPECT_FALSE(closeButton()->activeInHierarchy());
    after(0.5);
    EXPECT_EQ(listener->reports().back(), "rewarded reward received unit-r");
    EXPECT_TRUE(closeButton()->activeInHierarchy());
    pressClose();
    world.runFrame(kFrame);
    const std::vector<std::string> expected = {
        "initialised", "rewarded loaded unit-r", "rewarded displayed unit-r",
        "rewarded reward received unit-r", "rewarded hidden unit-r"};
    EXPECT_EQ(listener->reports(), expected);
}

struct Countdown {
    double rewardSeconds;
    bool closedAtOnce;  // closed in the frame it was shown, before the network's next frame
};

void PrintTo(const Countdown& c, std::ostream* out) {
    *out << c.rewardSeconds << " s" << (c.closedAtOnce ? ", closed at once" : "");
}

class RewardCountdowns : public LocalAdWorld, public testing::WithParamInterface<Countdown> {};

// The row closed at once is the hard case: with a reward time of 0, CLOSE is pressed before the
// network has had a frame to pay, and the reward must still come, ahead of the hidden report.
TEST_P(RewardCountdowns, AWatchedRewardedAdPaysExactlyOnceBeforeItIsHidden) {
    HouseAdSettings settings = houseSettings();
    settings.rewardSeconds = GetParam().rewardSeconds;
    start(settings);
    initialise();
    ready(AdKind::Rewarded, "unit-r");
    network->show(AdKind::Rewarded, "unit-r");
    if (!GetParam().closedAtOnce) after(GetParam().rewardSeconds);
    pressClose();
    after(0.0);
    // An extra second after the ad has gone, so that a reward paid twice would appear in the list.
    after(1.0);
    const std::vector<std::string> expected = {
        "initialised", "rewarded loaded unit-r", "rewarded displayed unit-r",
        "rewarded reward received unit-r", "rewarded hidden unit-r"};
    EXPECT_EQ(listener->reports(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RewardCountdowns,
                         testing::Values(Countdown{0.0, false}, Countdown{0.0, true},
                                         Countdown{0.5, false}, Countdown{5.0, false}));

TEST_F(LocalAdWorld, AShowWithNothingReadyOrAnotherAdUpFailsToDisplay) {
    start();
    initialise();
    // Nothing has been loaded yet, which gives the first code, kNotReady.
    network->show(AdKind::Rewarded, "unit-r");
    ready(AdKind::Interstitial, "unit-i");
    ready(AdKind::Rewarded, "unit-r");
    network->show(AdKind::Interstitial, "unit-i");
    // This ad is ready, so the interstitial on screen is the only reason left to refuse it. The
    // refusal must not disturb the ad already showing, as the last check confirms.
    network->show(AdKind::Rewarded, "unit-r");
    world.runFrame(kFrame);
    std::vector<int> codes;
    for (const auto& heard : listener->heard) {
        if (heard.details.event == engine::AdEvent::FailedToDisplay)
            codes.push_back(heard.details.errorCode);
    }
    EXPECT_EQ(codes, (std::vector<int>{engine::ad_errors::kNotReady,
                                       engine::ad_errors::kAlreadyOnScreen}));
    EXPECT_EQ(network->onScreen()->kind(), AdKind::Interstitial);
}

TEST_F(LocalAdWorld, EachLoadHoldsTheNextCreativeInTurn) {
    start();
    initialise();
    std::vector<std::string> shown;
    // Four loads over three creatives: the fourth comes back to the first picture.
    for (int i = 0; i < 4; ++i) {
        ready(AdKind::Interstitial, "unit-i");
        network->show(AdKind::Interstitial, "unit-i");
        shown.push_back(pictureShown());
        after(3.0);
        // The closed ad goes away during the frames that ready() runs in the next round, before
        // the next show().
        pressClose();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"textures/coat0.png", "textures/coat1.png",
                                               "textures/silk0.png", "textures/coat0.png"}));
}

// Only the ads ready or on screen hold their pictures, so that creatives cost memory (and GPU
// textures) only while they are needed.
TEST_F(LocalAdWorld, AnAdLetsGoOfItsPictureOnceItHasBeenShown) {
    start();
    initialise();
    ready(AdKind::Interstitial, "unit-i");
    network->show(AdKind::Interstitial, "unit-i");
    // A weak pointer watches the picture without keeping it alive. The lock() calls below make
    // temporaries that end with their statements, so they do not delay its release either.
    const std::weak_ptr<const engine::Image> picture =
        world.findObject("HouseAd/Poster")->find<engine::Picture>()->image;
    ASSERT_FALSE(picture.expired());
    EXPECT_NE(picture.lock(), assets.image("textures/coat0.png")) << "not the library's copy";
    EXPECT_FALSE(picture.lock()->mipmapped) << "drawn full screen: no smaller copies";
    after(3.0);
    pressClose();
    world.runFrame(kFrame);
    EXPECT_TRUE(picture.expired());
}

TEST_F(LocalAdWorld, AnAdAndABannerStayOnScreenAcrossASceneLoad) {
    start();
    initialise();
    ready(AdKind::Interstitial, "unit-i");
    network->createBanner("unit-b", engine::BannerPosition::TopLeft);
    network->show(AdKind::Interstitial, "unit-i");
    ASSERT_TRUE(world.loadSceneNow("second"));
    EXPECT_NE(adOnScreen(), nullptr);
    EXPECT_NE(network->banner("unit-b")->root(), nullptr);
    // The countdown and the button must go on working in the new scene, not just stay visible.
    after(3.0);
    pressClose();
    world.runFrame(kFrame);
    EXPECT_EQ(adOnScreen(), nullptr);
}

TEST_F(LocalAdWorld, ABannerShowsAtItsPositionOnceShownAndGoesWhenDestroyed) {
    start();
    // There is no initialise() in this test: a banner can be created and shown without it.
    network->createBanner("unit-b", engine::BannerPosition::TopRight);
    SceneObject* root = network->banner("unit-b")->root();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf()) << "created, not shown yet";
    network->showBanner("unit-b");
    EXPECT_TRUE(root->activeSelf());
    const auto* strip = world.findObject("HouseBanner/Strip")->find<engine::ScreenRect>();
    EXPECT_EQ(strip->anchorMin, engine::Vec2(1.0f, 1.0f));
    EXPECT_EQ(world.findObject("HouseBanner/Strip")->find<engine::Picture>()->picture,
              "textures/silk1.png");
    EXPECT_EQ(world.findObject("HouseBanner/Strip/Text")->find<engine::Label>()->text, "RIDE NOW");
    EXPECT_FALSE(root->find<engine::Canvas>()->modal) << "the game's buttons keep working";
    network->destroyBanner("unit-b");
    // The banner is gone after this frame, so `root` must not be used from here on.
    world.runFrame(kFrame);
    EXPECT_EQ(network->banner("unit-b"), nullptr);
    EXPECT_EQ(world.findObject("HouseBanner"), nullptr);
    network->destroyBanner("unit-b");  // none left: nothing happens
}

// Each kind of ad, while it counts down and once it can be closed, and the banner at each of
// its places, at every window shape: the words and buttons on the screen and apart (the poster
// behind them may be cropped), CLOSE a finger in size.
TEST_F(LocalAdWorld, TheAdsAndTheBannerFitEveryWindowShape) {
    start();
    initialise();
    const std::vector<engine::Vec2> sizes = testing_support::layoutSizes();
    auto expectFits = [&](const SceneObject& root, const std::vector<std::string>& backdrops) {
        for (const engine::Vec2 size : sizes) {
            testing_support::expectScreenLaidOut(root, size, backdrops);
            // Stops at the first window size that fails, to keep one fault from being reported for
            // every size after it.
            if (HasFailure()) return;
        }
    };
    for (const auto& [kind, unit] :
         {std::pair{AdKind::Interstitial, "unit-i"}, std::pair{AdKind::Rewarded, "unit-r"}}) {
        SCOPED_TRACE(unit);
        ready(kind, unit);
        network->show(kind, unit);
        world.runFrame(kFrame);
        ASSERT_NE(adOnScreen(), nullptr);
        expectFits(*adOnScreen(), {"Backdrop", "Poster"});
        // Five seconds cover both kinds: the interstitial's 3 s and the rewarded ad's 5 s.
        after(5.0);
        ASSERT_TRUE(closeButton()->activeInHierarchy());
        expectFits(*adOnScreen(), {"Backdrop", "Poster"});
        pressClose();
        world.runFrame(kFrame);
    }
    for (const engine::BannerPosition position : engine::kBannerPositions) {
        network->createBanner("unit-b", position);
        network->showBanner("unit-b");
        expectFits(*network->banner("unit-b")->root(), {});
        network->destroyBanner("unit-b");
        // Lets the destroyed banner go before the next round creates one under the same unit.
        world.runFrame(kFrame);
    }
}

TEST(BannerAnchors, PutTheSevenPositionsAtTheirPlaces) {
    // Listed in the order of kBannerPositions: the top row, the centre, then the bottom row, with
    // y = 1 at the top. The loop takes its length from kBannerPositions, so a new position needs
    // an entry here.
    const std::vector<engine::Vec2> expected = {{0, 1}, {0.5f, 1}, {1, 1}, {0.5f, 0.5f},
                                                {0, 0}, {0.5f, 0}, {1, 0}};
    for (size_t i = 0; i < engine::kBannerPositions.size(); ++i) {
        EXPECT_EQ(engine::bannerAnchor(engine::kBannerPositions[i]), expected[i]) << i;
    }
}

}  // namespace
