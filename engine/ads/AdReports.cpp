/*
 * Holds posted reports in a queue and hands them to matching subscriptions when deliver runs. The
 * mutex guards only the queue; the subscription list and the delivering flag are used without it,
 * so subscribing, unsubscribing and delivering belong on one thread. Subscriptions are marked as
 * ended first and erased only while no delivery is walking the list.
 */
#include "engine/ads/AdReports.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// An owner marked for destruction counts as gone even though its object still exists.
bool ownerGone(const Weak<Component>& owner) {
    const Component* component = owner.get();
    return !component || component->destroying();
}

std::string describeFailure(const Component& owner, const AdReport* report, const char* what) {
    std::string text = "the handler of ";
    text += report ? reportName(report->kind, report->event) : "the ad network's initialised";
    text += " report in " + owner.typeName() + " on '" + owner.object().path() + "' failed";
    if (what) text += std::string(": ") + what;
    return text;
}
}  // namespace

AdSubscription AdReports::onInitialised(Component& owner, std::function<void()> handler) {
    // Checked before wrapping: the lambda below is never empty, so add would accept it and the
    // call would throw at delivery.
    if (!handler) return {};
    return add(Topic{.initialised = true}, owner,
               [handler = std::move(handler)](const AdReport&) { handler(); });
}

AdSubscription AdReports::on(AdKind kind, AdEvent event, Component& owner, AdHandler handler) {
    if (!hasReport(kind, event)) return {};
    return add(Topic{.kind = kind, .event = event}, owner, std::move(handler));
}

AdSubscription AdReports::add(Topic topic, Component& owner, AdHandler handler) {
    if (!handler) return {};
    // Ids are counted up before use, so the first is 1 and 0 stays free to mean a refused
    // subscription.
    subscriptions_.push_back(
        Subscription{++lastId_, topic, Weak<Component>(&owner), std::move(handler)});
    return AdSubscription{lastId_};
}

void AdReports::unsubscribe(AdSubscription subscription) {
    for (Subscription& s : subscriptions_) {
        if (s.id == subscription.id) s.ended = true;
    }
    // During a delivery the mark is enough to silence the handler. Erasing then would shift
    // entries under the index in deliverOne and make it skip some.
    if (!delivering_) dropEnded();
}

size_t AdReports::liveSubscriptions() const {
    size_t count = 0;
    for (const Subscription& s : subscriptions_) count += s.ended || ownerGone(s.owner) ? 0 : 1;
    return count;
}

void AdReports::postInitialised() {
    const std::lock_guard lock(queueLock_);
    queue_.push_back(Posted{Topic{.initialised = true}, AdReport{}});
}

void AdReports::post(AdReport report) {
    if (!hasReport(report.kind, report.event)) return;
    const std::lock_guard lock(queueLock_);
    const Topic topic{.kind = report.kind, .event = report.event};
    queue_.push_back(Posted{topic, std::move(report)});
}

bool AdReports::pending() const {
    const std::lock_guard lock(queueLock_);
    return !queue_.empty();
}

void AdReports::deliver(Log& log) {
    std::vector<Posted> due;
    {
        const std::lock_guard lock(queueLock_);
        // Taking the whole queue lets handlers run without the lock, so they can post without
        // deadlock. What they post lands in the emptied queue and waits for the next delivery.
        due.swap(queue_);
    }
    delivering_ = true;
    for (const Posted& posted : due) deliverOne(posted, log);
    delivering_ = false;
    // Also removes subscriptions whose owner has gone without any report having matched them.
    dropEnded();
}

void AdReports::deliverOne(const Posted& posted, Log& log) {
    const AdReport* report = posted.topic.initialised ? nullptr : &posted.report;
    // By index: a handler may subscribe more, which grows the list under us.
    for (size_t i = 0; i < subscriptions_.size(); ++i) {
        if (subscriptions_[i].ended || !(subscriptions_[i].topic == posted.topic)) continue;
        if (ownerGone(subscriptions_[i].owner)) {
            subscriptions_[i].ended = true;
            continue;
        }
        Component& owner = *subscriptions_[i].owner.get();
        // A copy, because a handler that subscribes can make the vector reallocate and destroy the
        // function while it runs.
        const AdHandler handler = subscriptions_[i].handler;
        try {
            handler(posted.report);
        } catch (const std::exception& e) {
            log.error(describeFailure(owner, report, e.what()));
        } catch (...) {
            log.error(describeFailure(owner, report, nullptr));
        }
    }
}

void AdReports::dropEnded() {
    std::erase_if(subscriptions_,
                  [](const Subscription& s) { return s.ended || ownerGone(s.owner); });
}

}  // namespace engine
