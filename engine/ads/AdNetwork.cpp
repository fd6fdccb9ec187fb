/*
 * Passes subscriptions on to the report queue and tells the derived network, through the
 * subscribed hook, about those that were accepted. A refused one returns an empty handle and
 * leaves the hook uncalled.
 */
#include "engine/ads/AdNetwork.h"

#include <utility>

namespace engine {

AdSubscription AdNetwork::onInitialised(Component& owner, std::function<void()> handler) {
    const AdSubscription subscription = reports_.onInitialised(owner, std::move(handler));
    if (subscription.valid()) subscribed("initialised");
    return subscription;
}

AdSubscription AdNetwork::onReport(AdKind kind, AdEvent event, Component& owner,
                                   AdHandler handler) {
    const AdSubscription subscription = reports_.on(kind, event, owner, std::move(handler));
    if (subscription.valid()) subscribed(reportName(kind, event));
    return subscription;
}

}  // namespace engine
