/*
 * Runs ad tests in an engine world with the network under the test's control. A call on `ads`
 * causes a report, the delivery system hands it out when a frame runs, and a Listener's handlers
 * append it to `heard`. A test therefore subscribes first, makes the call, runs frames() and then
 * reads `heard`.
 */
#pragma once
// A world whose ad network is a ScriptedAdNetwork with its reports delivered each frame, and a
// component that writes down every report it hears and the frame it heard it in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdReportDelivery.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestScenes.h"

namespace ads_testing {

class Listener : public engine::Component {
public:
    struct Heard {
        std::string report;  // reportName() and the unit, or "initialised"
        uint64_t frame;
        engine::AdReport details;
    };

    // The handlers keep a bare `this`; naming the listener as owner is what ends its subscriptions
    // with it. Kinds and events are paired through reportsOf(), as a pair outside it is refused.
    void listenToAll(engine::AdNetwork& network) {
        network.onInitialised(*this, [this] { heard.push_back({"initialised", frame(), {}}); });
        for (engine::AdKind kind : engine::kAdKinds) {
            for (engine::AdEvent event : engine::reportsOf(kind)) {
                network.onReport(kind, event, *this, [this](const engine::AdReport& report) {
                    heard.push_back(
                        {engine::reportName(report.kind, report.event) + " " + report.adUnitId,
                         frame(), report});
                });
            }
        }
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> names;
        for (const Heard& h : heard) names.push_back(h.report);
        return names;
    }

    std::vector<Heard> heard;

private:
    uint64_t frame() const { return world().clock().frameCount(); }
};

class AdWorld : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AdWorld() {
        world.provide<engine::AdNetwork>(ads);
        world.addSystem(delivery);
    }
    // `delivery` and `ads` are destroyed before `world`, so the world has to let go of both here.
    ~AdWorld() override {
        world.removeSystem(delivery);
        world.withdraw<engine::AdNetwork>(ads);
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
    }
    Listener& listener(const std::string& name) {
        auto& added = world.createObject(name).add<Listener>();
        added.listenToAll(ads);
        return added;
    }
    // Initialised, with the initialised report already delivered.
    void initialise() {
        ads.initialise();
        ads.finishInitialising();
        frames();
    }
    // The report of the load stays queued until the caller runs a frame.
    void makeReady(engine::AdKind kind, const std::string& unit) {
        ads.load(kind, unit);
        ads.finishLoad(kind, unit);
    }

    // The order of declaration matters: the world is built from the scenes' settings and the
    // registry, and `delivery` from the world.
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    engine::ScriptedAdNetwork ads;
    engine::AdReportDelivery delivery{world};
};

}  // namespace ads_testing
