// Ad reports reach their subscribers at the start of the frame after they happened, never inside
// the call that caused them, also while the time scale is 0, and never reach a subscriber whose
// owner is gone.

#include <functional>
#include <stdexcept>

#include "engine/ads/AdReports.h"
#include "tests/engine/ads/AdWorld.h"

namespace {

using ads_testing::AdWorld;
using ads_testing::Listener;
using engine::AdEvent;
using engine::AdKind;
using engine::ScriptedAdNetwork;

using AdReportsTest = AdWorld;

// One row of the table that everyReport() builds: `prepare` brings the network to the state the
// report needs, then `cause` makes the call under test. errorCode and reward are the details the
// report must carry.
struct ReportCase {
    AdKind kind;
    AdEvent event;
    std::function<void(ScriptedAdNetwork&)> prepare;  // its reports are delivered first
    std::function<void(ScriptedAdNetwork&)> cause;
    int errorCode = 0;
    engine::AdReward reward = {};
};

void loadUnit(ScriptedAdNetwork& ads, AdKind kind) {
    ads.load(kind, "unit");
}
void readyUnit(ScriptedAdNetwork& ads, AdKind kind) {
    loadUnit(ads, kind);
    ads.finishLoad(kind, "unit");
}
void showUnit(ScriptedAdNetwork& ads, AdKind kind) {
    readyUnit(ads, kind);
    ads.show(kind, "unit");
}

std::vector<ReportCase> everyReport() {
    std::vector<ReportCase> cases;
    // The lambdas run after this loop has ended, so they copy `kind`, and `ready` where they need
    // it; a captured reference would dangle. The loop adds four rows per kind and two
    // rewarded-only rows follow, so two kinds give 4 x 2 + 2 = 10.
    for (AdKind kind : engine::kAdKinds) {
        auto load = [kind](ScriptedAdNetwork& ads) { loadUnit(ads, kind); };
        auto ready = [kind](ScriptedAdNetwork& ads) { readyUnit(ads, kind); };
        auto onScreen = [kind](ScriptedAdNetwork& ads) { showUnit(ads, kind); };
        auto show = [kind](ScriptedAdNetwork& ads) { ads.show(kind, "unit"); };
        cases.push_back({kind, AdEvent::Loaded, load,
                         [kind](ScriptedAdNetwork& ads) { ads.finishLoad(kind, "unit"); }});
        cases.push_back({kind, AdEvent::LoadFailed, load,
                         [kind](ScriptedAdNetwork& ads) { ads.failLoad(kind, "unit", 7); }, 7});
        // The failure is armed in `prepare`, once the unit is ready, so `show` is the call that
        // brings the report with its code 9.
        cases.push_back({kind, AdEvent::FailedToDisplay,
                         [kind, ready](ScriptedAdNetwork& ads) {
                             ready(ads);
                             ads.failNextShow(kind, 9);
                         },
                         show, 9});
        cases.push_back(
            {kind, AdEvent::Hidden, onScreen, [](ScriptedAdNetwork& ads) { ads.closeAd(); }});
    }
    cases.push_back({AdKind::Rewarded, AdEvent::Displayed,
                     [](ScriptedAdNetwork& ads) { readyUnit(ads, AdKind::Rewarded); },
                     [](ScriptedAdNetwork& ads) { ads.show(AdKind::Rewarded, "unit"); }});
    cases.push_back({AdKind::Rewarded,
                     AdEvent::RewardReceived,
                     [](ScriptedAdNetwork& ads) { showUnit(ads, AdKind::Rewarded); },
                     [](ScriptedAdNetwork& ads) {
                         ads.earnReward({"gold", 50});
                     },
                     0,
                     {"gold", 50}});
    return cases;
}

TEST_F(AdReportsTest, EveryReportArrivesInTheNextFrameNotInsideItsCall) {
    const auto cases = everyReport();
    // Ties the table to the engine's own lists: a report added to either kind without a row in
    // everyReport() makes the counts differ.
    ASSERT_EQ(cases.size(), engine::reportsOf(AdKind::Interstitial).size() +
                                engine::reportsOf(AdKind::Rewarded).size());
    // A load before initialisation fails at once, so the rows that need a loaded unit depend on
    // this.
    initialise();
    for (const ReportCase& c : cases) {
        const std::string name = engine::reportName(c.kind, c.event);
        SCOPED_TRACE(name);
        // The listener subscribes to all reports, not just the expected one, so the exact
        // comparison below also catches a stray one.
        Listener& heard = listener(name);
        c.prepare(ads);
        frames();
        heard.heard.clear();

        c.cause(ads);
        EXPECT_TRUE(heard.heard.empty()) << "delivered inside the call";
        // Read before the next frame runs: a report caused while the count is 12 has to be heard
        // in frame 13.
        const uint64_t causedIn = world.clock().frameCount();
        frames();
        ASSERT_EQ(heard.reports(), std::vector<std::string>{name + " unit"});
        EXPECT_EQ(heard.heard[0].frame, causedIn + 1);
        EXPECT_EQ(heard.heard[0].details.errorCode, c.errorCode);
        EXPECT_EQ(heard.heard[0].details.reward, c.reward);
        frames();
        EXPECT_EQ(heard.heard.size(), 1u) << "delivered twice";
        // The Displayed and RewardReceived rows leave their ad on screen. Whatever closing it
        // reports is delivered by the frame below, before the next row's listener exists.
        ads.closeAd();
        heard.object().destroy();
        frames();
    }
}

TEST_F(AdReportsTest, ARewardedVideoPlaysThroughWhileTheTimeScaleIsZero) {
    Listener& heard = listener("facade");
    // Set before the first frame, so game time stays at 0; the last check proves that no report
    // waited for it to pass.
    world.clock().setTimeScale(0.0f);
    ads.initialise();
    ads.finishInitialising();
    frames();
    makeReady(AdKind::Rewarded, "r");
    frames();
    ads.show(AdKind::Rewarded, "r");
    frames();
    // Both reports are queued between the same two frames and have to come out in the order of the
    // calls, the reward before the hiding.
    ads.earnReward();
    ads.closeAd();
    frames();
    EXPECT_EQ(heard.reports(),
              (std::vector<std::string>{"initialised", "rewarded loaded r", "rewarded displayed r",
                                        "rewarded reward received r", "rewarded hidden r"}));
    EXPECT_EQ(world.clock().time(), 0.0);
}

// A facade loads again from inside a failure handler; the answer must wait for the next frame
// rather than arrive in the same delivery (which would loop without end on a network that
// fails at once).
TEST_F(AdReportsTest, AReportCausedByAHandlerWaitsForTheNextFrame) {
    Listener& facade = world.createObject("facade").add<Listener>();
    int failures = 0;
    ads.onReport(AdKind::Interstitial, AdEvent::LoadFailed, facade, [&](const engine::AdReport&) {
        ++failures;
        ads.load(AdKind::Interstitial, "i");  // before initialisation: fails at once
    });
    // The first frame delivers this failure, and its handler queues the next one. Each frame
    // therefore adds one: 1 after the first, 1 + 2 = 3 after two more.
    ads.load(AdKind::Interstitial, "i");
    frames();
    EXPECT_EQ(failures, 1);
    frames(2);
    EXPECT_EQ(failures, 3);
}

TEST_F(AdReportsTest, ASubscriberWhoseOwnerEndedGetsNothing) {
    std::vector<std::string> heard;
    // Gives an owner two subscriptions. The handlers copy `name`, because the parameter refers to
    // a temporary string that is gone after the call.
    auto subscriber = [&](const std::string& name) -> engine::Component& {
        auto& owner = world.createObject(name).add<Listener>();
        ads.onInitialised(owner, [&heard, name] { heard.push_back(name); });
        ads.onReport(AdKind::Rewarded, AdEvent::Hidden, owner,
                     [&heard, name](const engine::AdReport&) { heard.push_back(name); });
        return owner;
    };
    engine::Component* victim = nullptr;
    engine::Component& first = world.createObject("first").add<Listener>();
    // `victim` is still null here; the handler reads it through a reference when the report is
    // delivered. Subscribing first makes the victim end in the middle of the delivery, ahead of
    // its own handler.
    ads.onInitialised(first, [&] { victim->object().destroy(); });
    victim = &subscriber("destroyed by an earlier handler");
    engine::Component& destroyedBefore = subscriber("destroyed before the report");
    subscriber("survivor");
    const size_t subscriptions = ads.reports().liveSubscriptions();

    destroyedBefore.object().destroy();
    frames();  // the object goes at the end of this frame
    ads.initialise();
    ads.finishInitialising();
    frames();

    EXPECT_EQ(heard, std::vector<std::string>{"survivor"});
    // Of 1 + 3 x 2 = 7 subscriptions, the two ended owners held two each, which leaves 3.
    EXPECT_EQ(ads.reports().liveSubscriptions(), subscriptions - 4);
}

TEST_F(AdReportsTest, AnEndedSubscriptionGetsNothingAndTheOthersStillDo) {
    Listener& owner = world.createObject("owner").add<Listener>();
    int kept = 0;
    int ended = 0;
    // Both subscriptions share one owner, so unsubscribe() has to end the one it is given and not
    // all of the owner's.
    const auto subscription = ads.onInitialised(owner, [&] { ++ended; });
    ads.onInitialised(owner, [&] { ++kept; });
    ads.unsubscribe(subscription);
    initialise();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(AdReportsTest, AFailingHandlerIsLoggedAndTheNextOneStillRuns) {
    engine::LogCapture log(world.log());
    Listener& owner = world.createObject("owner").add<Listener>();
    // Subscribed first, so the exception comes before the second handler's turn and must not cut
    // the delivery short.
    ads.onInitialised(owner, [] { throw std::runtime_error("boom"); });
    bool reached = false;
    ads.onInitialised(owner, [&] { reached = true; });
    initialise();
    EXPECT_TRUE(reached);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "initialised report"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
}

// A report the kind does not have (an interstitial's reward), or no handler at all.
TEST_F(AdReportsTest, ASubscriptionThatCannotBeServedIsRefused) {
    Listener& owner = world.createObject("owner").add<Listener>();
    EXPECT_FALSE(ads.onInitialised(owner, {}).valid());
    EXPECT_FALSE(ads.onReport(AdKind::Rewarded, AdEvent::Hidden, owner, {}).valid());
    for (AdEvent event : {AdEvent::Displayed, AdEvent::RewardReceived}) {
        EXPECT_FALSE(
            ads.onReport(AdKind::Interstitial, event, owner, [](const engine::AdReport&) {})
                .valid());
        // Posting straight to the queue goes round the subscription check; the report has to be
        // dropped at once, not held for a frame.
        ads.reports().post({AdKind::Interstitial, event, "i", 0, {}});
        EXPECT_FALSE(ads.reports().pending());
    }
    EXPECT_EQ(ads.calls(), std::vector<std::string>{});
}

}  // namespace
