#pragma once
// The advertising network the game's ads facade talks to: interstitial and rewarded full-screen
// ads and banners, each under an ad-unit id. These are exactly the operations and reports the
// facade relies on and nothing more.
//
// The facade reaches the network as a world service (world().service<AdNetwork>()), which the
// platform always provides: NoAdNetwork when the build has no ads, a local network that shows
// the game's own creatives, or ScriptedAdNetwork in tests. It subscribes to the initialised
// report, hands over the key, initialises, subscribes to the full-screen reports and loads; it
// asks isReady before each show, and the reports tell it when a load, a show or a reward
// happened. A network implements the operations and posts its reports (post, postInitialised);
// the engine delivers them to the facade in the next frame (see AdReports).

#include <functional>
#include <string_view>
#include <utility>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdReport.h"
#include "engine/ads/AdReports.h"

namespace engine {

class Component;

class AdNetwork {
public:
    AdNetwork() = default;
    virtual ~AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // --- reports ---
    // Once, when initialisation has completed.
    AdSubscription onInitialised(Component& owner, std::function<void()> handler);
    // One report of one kind: an interstitial's loaded, load failed, failed to display and
    // hidden; a rewarded ad's the same and displayed and reward received.
    AdSubscription onReport(AdKind kind, AdEvent event, Component& owner, AdHandler handler);
    void unsubscribe(AdSubscription subscription) { reports_.unsubscribe(subscription); }
    AdReports& reports() { return reports_; }

    // --- operations ---
    // Before initialise.
    virtual void setKey(std::string_view key) = 0;
    // Completes later with the initialised report.
    virtual void initialise() = 0;
    // Answered later by a loaded or a load failed report for that unit.
    virtual void load(AdKind kind, std::string_view adUnitId) = 0;
    // False while nothing is loaded for the unit, also before initialisation.
    virtual bool isReady(AdKind kind, std::string_view adUnitId) const = 0;
    // For a ready ad: it covers the screen, and later the network reports hidden (the player
    // closed it) or failed to display; a rewarded ad also reports displayed, and reward
    // received when the reward is earned. Showing uses the loaded ad up.
    virtual void show(AdKind kind, std::string_view adUnitId) = 0;
    virtual void createBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void showBanner(std::string_view adUnitId) = 0;
    virtual void destroyBanner(std::string_view adUnitId) = 0;

protected:
    void post(AdReport report) { reports_.post(std::move(report)); }
    void postInitialised() { reports_.postInitialised(); }
    // Told of every subscription the network accepted, named as reportName() names it (or
    // "initialised"); a network that records its calls overrides it.
    virtual void subscribed(std::string_view /*report*/) {}

private:
    AdReports reports_;
};

}  // namespace engine
