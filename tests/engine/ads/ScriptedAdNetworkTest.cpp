// The scripted network records every call in order and answers only what the test decides;
// the network of a build without ads answers every request with a failure; banner positions
// read back by name.

#include <functional>

#include "engine/ads/NoAdNetwork.h"
#include "tests/engine/ads/AdWorld.h"

namespace {

using ads_testing::AdWorld;
using ads_testing::Listener;
using engine::AdEvent;
using engine::AdKind;
using engine::BannerPosition;
using engine::ScriptedAdNetwork;

using ScriptedAdNetworkTest = AdWorld;

// Checks two ad networks that show no real ads: one that keeps a list of calls and waits for the
// test to finish each step, and one that turns requests down by itself. The tests call the network
// directly, run frames so that its reports reach a Listener, and compare the lists of strings. The
// fixture's own network is `ads`; a test that provides a local one to the world provides `ads`
// again before it ends.
TEST_F(ScriptedAdNetworkTest, RecordsEveryCallInOrder) {
    Listener& facade = world.createObject("facade").add<Listener>();
    ads.onInitialised(facade, [] {});
    ads.setKey("key-86");
    ads.initialise();
    ads.onReport(AdKind::Interstitial, AdEvent::Hidden, facade, [](const engine::AdReport&) {});
    ads.load(AdKind::Interstitial, "i");
    EXPECT_FALSE(ads.isReady(AdKind::Rewarded, "r"));
    ads.show(AdKind::Interstitial, "i");
    ads.createBanner("b", BannerPosition::TopRight);
    ads.showBanner("b");
    ads.destroyBanner("b");

    // isReady is missing from this list on purpose: requests() leaves questions out, while calls()
    // holds them too.
    const std::vector<std::string> requests{
        "subscribe initialised",         "setKey key-86",       "initialise",
        "subscribe interstitial hidden", "load interstitial i", "show interstitial i",
        "createBanner b TopRight",       "showBanner b",        "destroyBanner b"};
    EXPECT_EQ(ads.requests(), requests);
    std::vector<std::string> calls = requests;
    // Five entries come before the question: two subscriptions, setKey, initialise and load. It
    // therefore goes in at index 5, just ahead of the show.
    calls.insert(calls.begin() + 5, "isReady rewarded r");
    EXPECT_EQ(ads.calls(), calls);
    EXPECT_EQ(ads.key(), "key-86");
}

// One script run against a network of its own, with the reports that a listener must have heard by
// the end.
struct AnswerCase {
    const char* name;
    std::function<void(ScriptedAdNetwork&)> script;
    std::vector<std::string> heard;  // after one frame
    // Rows may leave this out; false runs the script on a network that was never initialised.
    bool initialised = true;
};

TEST_F(ScriptedAdNetworkTest, AnswersOnlyWhatTheTestDecides) {
    using A = ScriptedAdNetwork;
    // The scripts check return values and state on the spot, while the reports are compared after
    // a frame in the loop below. An empty list means that nothing at all may be heard.
    const std::vector<AnswerCase> cases{
        {"a load waits for the test's answer",
         [](A& network) { network.load(AdKind::Rewarded, "r"); },
         {}},
        {"a load before initialisation fails",
         [](A& network) { network.load(AdKind::Rewarded, "early"); },
         {"rewarded load failed early"},
         false},
        {"nothing is ready before a load has succeeded",
         [](A& network) {
             network.load(AdKind::Rewarded, "r");
             EXPECT_FALSE(network.isReady(AdKind::Rewarded, "r"));
             EXPECT_TRUE(network.finishLoad(AdKind::Rewarded, "r"));
             EXPECT_TRUE(network.isReady(AdKind::Rewarded, "r"));
             // Readiness belongs to a kind and a unit together: the same unit under another kind,
             // or another unit of the same kind, is not ready.
             EXPECT_FALSE(network.isReady(AdKind::Interstitial, "r"));
             EXPECT_FALSE(network.isReady(AdKind::Rewarded, "other"));
         },
         {"rewarded loaded r"}},
        {"a load that was not asked for cannot be answered",
         [](A& network) {
             // Both answers return false and send no report, since no load is waiting for them.
             EXPECT_FALSE(network.finishLoad(AdKind::Interstitial, "i"));
             EXPECT_FALSE(network.failLoad(AdKind::Interstitial, "i"));
         },
         {}},
        {"a show uses the loaded ad up",
         [](A& network) {
             network.load(AdKind::Interstitial, "i");
             network.finishLoad(AdKind::Interstitial, "i");
             // The expected list has no displayed report for an interstitial, whereas the rewarded
             // ad in a later row does have one.
             network.show(AdKind::Interstitial, "i");
             EXPECT_FALSE(network.isReady(AdKind::Interstitial, "i"));
             EXPECT_EQ(network.onScreen(), AdKind::Interstitial);
         },
         {"interstitial loaded i"}},
        {"a show with nothing ready fails to display",
         [](A& network) { network.show(AdKind::Interstitial, "i"); },
         {"interstitial failed to display i"}},
        {"a second show while an ad is on screen fails to display",
         [](A& network) {
             for (const char* unit : {"r1", "r2"}) {
                 network.load(AdKind::Rewarded, unit);
                 network.finishLoad(AdKind::Rewarded, unit);
             }
             network.show(AdKind::Rewarded, "r1");
             network.show(AdKind::Rewarded, "r2");
             // A refused show does not use the ad up: r2 can still be shown later.
             EXPECT_TRUE(network.isReady(AdKind::Rewarded, "r2"));
         },
         {"rewarded loaded r1", "rewarded loaded r2", "rewarded displayed r1",
          "rewarded failed to display r2"}},
        {"no reward and no close without an ad on screen",
         [](A& network) {
             EXPECT_FALSE(network.earnReward());
             EXPECT_FALSE(network.closeAd());
             network.load(AdKind::Interstitial, "i");
             network.finishLoad(AdKind::Interstitial, "i");
             network.show(AdKind::Interstitial, "i");
             EXPECT_FALSE(network.earnReward());  // an interstitial has no reward
             // The first close takes the ad off the screen and returns true; the second finds
             // nothing there and returns false, so hidden is heard once.
             EXPECT_TRUE(network.closeAd());
             EXPECT_FALSE(network.closeAd());
         },
         {"interstitial loaded i", "interstitial hidden i"}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network for each row, so that no load or ad on screen carries over from the row
        // before.
        ScriptedAdNetwork network;
        world.provide<engine::AdNetwork>(network);
        Listener& heard = world.createObject(c.name).add<Listener>();
        heard.listenToAll(network);
        if (c.initialised) {
            network.initialise();
            network.finishInitialising();
            frames();
            // Drops the "initialised" report, so that the row lists only what its script caused.
            heard.heard.clear();
        }
        c.script(network);
        frames();
        EXPECT_EQ(heard.reports(), c.heard);
        // The listener goes first, with a frame to complete its removal, and then the network is
        // withdrawn. Both must happen before the local network is destroyed at the end of this
        // pass.
        heard.object().destroy();
        frames();
        world.withdraw<engine::AdNetwork>(network);
    }
    world.provide<engine::AdNetwork>(ads);
}

TEST_F(ScriptedAdNetworkTest, InitialisationCompletesOnlyWhenAskedFor) {
    Listener& heard = listener("facade");
    // There is nothing to finish before initialise has been called.
    EXPECT_FALSE(ads.finishInitialising());
    ads.initialise();
    // Three frames pass without a report: time alone does not complete the initialisation.
    frames(3);
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_TRUE(ads.finishInitialising());
    // It can be finished only once, so the listener hears a single report.
    EXPECT_FALSE(ads.finishInitialising());
    frames();
    EXPECT_EQ(heard.reports(), std::vector<std::string>{"initialised"});
}

TEST_F(ScriptedAdNetworkTest, BannersAreCreatedShownAndDestroyedAtEachPosition) {
    for (BannerPosition position : engine::kBannerPositions) {
        const std::string name(engine::bannerPositionName(position));
        SCOPED_TRACE(name);
        // Turns the name back into its position, so each name has to be distinct.
        EXPECT_EQ(engine::bannerPositionNamed(name), position);
        ads.createBanner("b", position);
        ASSERT_NE(ads.banner("b"), nullptr);
        EXPECT_EQ(ads.banner("b")->position, position);
        EXPECT_FALSE(ads.banner("b")->shown);
        ads.showBanner("b");
        EXPECT_TRUE(ads.banner("b")->shown);
        ads.destroyBanner("b");
        EXPECT_EQ(ads.banner("b"), nullptr);
        // The last three calls are create, show and destroy, so the third from the end is the
        // create. The banner() lookups in between are not recorded.
        EXPECT_EQ(ads.calls().end()[-3], "createBanner b " + name);
    }
    // The call is recorded even though there is no such banner to destroy.
    ads.destroyBanner("never made");
    EXPECT_EQ(ads.calls().back(), "destroyBanner never made");
    EXPECT_EQ(engine::bannerPositionNamed("bottom centre"), std::nullopt);
}

TEST_F(ScriptedAdNetworkTest, ABuildWithoutAdsAnswersEveryRequestWithAFailure) {
    engine::NoAdNetwork none;
    world.provide<engine::AdNetwork>(none);
    Listener& heard = world.createObject("facade").add<Listener>();
    heard.listenToAll(none);
    none.setKey("key");
    none.initialise();
    none.load(AdKind::Rewarded, "r");
    none.show(AdKind::Interstitial, "i");
    none.createBanner("b", BannerPosition::BottomCenter);
    // Even an immediate refusal is not reported inside the call; it waits for a frame.
    EXPECT_TRUE(heard.heard.empty());
    frames();
    // Only three of the five calls are answered: setKey and createBanner bring no report. The
    // failed load is therefore heard[1].
    EXPECT_EQ(heard.reports(), (std::vector<std::string>{"initialised", "rewarded load failed r",
                                                         "interstitial failed to display i"}));
    EXPECT_EQ(heard.heard[1].details.errorCode, engine::ad_errors::kNoFill);
    EXPECT_FALSE(none.isReady(AdKind::Rewarded, "r"));
    // `none` is destroyed when the test ends, so the world is given the fixture's network again
    // first.
    world.provide<engine::AdNetwork>(ads);
}

}  // namespace
