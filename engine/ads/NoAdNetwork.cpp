/*
 * Posts a failure report within every load and show call, so that neither request is ever left
 * without an answer.
 */
#include "engine/ads/NoAdNetwork.h"

#include <string>

namespace engine {

void NoAdNetwork::load(AdKind kind, std::string_view adUnitId) {
    post(AdReport{kind, AdEvent::LoadFailed, std::string(adUnitId), ad_errors::kNoFill, {}});
}

void NoAdNetwork::show(AdKind kind, std::string_view adUnitId) {
    post(AdReport{kind, AdEvent::FailedToDisplay, std::string(adUnitId), ad_errors::kNotReady, {}});
}

}  // namespace engine
