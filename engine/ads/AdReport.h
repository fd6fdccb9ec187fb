#pragma once
// What an ad network reports about a full-screen ad. An interstitial has four reports (loaded,
// load failed, failed to display, hidden), a rewarded ad six (the same, displayed and reward
// received); the initialised report of the network itself carries nothing and is subscribed to
// on its own (AdNetwork::onInitialised).

#include <cstdint>
#include <span>
#include <string>

#include "engine/ads/AdKind.h"

namespace engine {

enum class AdEvent : int32_t {
    Loaded = 0,
    LoadFailed,
    FailedToDisplay,
    Displayed,
    Hidden,
    RewardReceived,
};

// The label and amount a network grants with a reward.
struct AdReward {
    std::string label;
    int amount = 0;
    bool operator==(const AdReward&) const = default;
};

struct AdReport {
    AdKind kind = AdKind::Interstitial;
    AdEvent event = AdEvent::Loaded;
    std::string adUnitId;
    int errorCode = 0;  // load failed and failed to display only
    AdReward reward;    // reward received only
};

// The failure codes of our own networks. A facade does not tell them apart; logs and tests do.
namespace ad_errors {
inline constexpr int kNoFill = 1;           // the network had no ad for the unit
inline constexpr int kNotInitialised = 2;   // a load before initialisation completed
inline constexpr int kNotReady = 3;         // a show with nothing loaded for the unit
inline constexpr int kAlreadyOnScreen = 4;  // a show while another full-screen ad is up
inline constexpr int kNetworkError = 5;     // the load did not reach the network
inline constexpr int kCreativeMissing = 6;  // the ad's picture cannot be shown
}  // namespace ad_errors

// The reports a kind of ad has, in the order a network sends them at most.
std::span<const AdEvent> reportsOf(AdKind kind);
bool hasReport(AdKind kind, AdEvent event);
// "rewarded reward received", for logs and recorded calls.
std::string reportName(AdKind kind, AdEvent event);

}  // namespace engine
