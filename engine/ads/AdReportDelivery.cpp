/*
 * Looks the network up anew each frame, so a replaced service is picked up.
 */
#include "engine/ads/AdReportDelivery.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/World.h"

namespace engine {

void AdReportDelivery::beginFrame() {
    if (AdNetwork* network = world_.service<AdNetwork>()) network->reports().deliver(world_.log());
}

}  // namespace engine
