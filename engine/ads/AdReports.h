#pragma once
// The reports of an ad network on their way to the game. A network posts a report when
// something happens (from any thread: a phone SDK answers on its own); the report waits in a
// queue until the engine delivers the queue at the start of the next frame (AdReportDelivery),
// on the main thread, before input is read. So a report never arrives inside the call that
// caused it, and it arrives while the time scale is 0 as well: delivery runs on frames, not on
// game time.
//
// A subscription belongs to a component and ends with it: once the component is destroyed (or
// marked for destruction) its handlers get nothing, and the subscription is dropped at the next
// delivery. A handler may subscribe, unsubscribe and call the network; what it causes waits for
// the next frame.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/ads/AdReport.h"
#include "engine/core/Weak.h"

namespace engine {

class Component;
class Log;

// Names a subscription; empty when the subscription was refused.
struct AdSubscription {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
};

using AdHandler = std::function<void(const AdReport&)>;

class AdReports {
public:
    // An empty handler is refused (an empty subscription).
    AdSubscription onInitialised(Component& owner, std::function<void()> handler);
    // Refused (an empty subscription) for a report the kind does not have, such as an
    // interstitial's reward.
    AdSubscription on(AdKind kind, AdEvent event, Component& owner, AdHandler handler);
    void unsubscribe(AdSubscription subscription);
    // Subscriptions whose owner is still there, for tests.
    size_t liveSubscriptions() const;

    // Queue a report; safe from any thread. A report a kind does not have is dropped.
    void postInitialised();
    void post(AdReport report);
    bool pending() const;

    // Main thread, once per frame: every report queued so far reaches the handlers subscribed
    // to it, in the order posted. An exception from a handler is logged and goes no further.
    void deliver(Log& log);

private:
    struct Topic {
        bool initialised = false;
        AdKind kind = AdKind::Interstitial;
        AdEvent event = AdEvent::Loaded;
        bool operator==(const Topic&) const = default;
    };
    struct Subscription {
        uint64_t id = 0;
        Topic topic;
        Weak<Component> owner;
        AdHandler handler;
        bool ended = false;
    };
    struct Posted {
        Topic topic;
        AdReport report;
    };

    AdSubscription add(Topic topic, Component& owner, AdHandler handler);
    void deliverOne(const Posted& posted, Log& log);
    void dropEnded();

    std::vector<Subscription> subscriptions_;
    uint64_t lastId_ = 0;
    bool delivering_ = false;
    mutable std::mutex queueLock_;
    std::vector<Posted> queue_;
};

}  // namespace engine
