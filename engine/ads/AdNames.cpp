/*
 * Converts ad kinds, banner positions, network choices and report events to text, and position and
 * choice names back to values. The lookups run over parallel tables in which a name and its value
 * share an index. The file also holds the table of events each ad kind can report, which hasReport
 * searches to accept or reject a kind and event pair.
 */
#include <algorithm>
#include <array>
#include <string>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdNetworkChoice.h"
#include "engine/ads/AdReport.h"

namespace engine {

namespace {
// Indexed by the enumerator's value and parallel to kBannerPositions, so a new position must go in
// at the same place in all three.
constexpr std::array<std::string_view, 7> kPositionNames{
    "TopLeft", "TopCenter", "TopRight", "Centered", "BottomLeft", "BottomCenter", "BottomRight"};

// Runs parallel to kChoices and is also indexed directly by the enumerator's value.
constexpr std::array<std::string_view, 3> kChoiceNames{"none", "house", "always-fail"};
constexpr std::array<AdNetworkChoice, 3> kChoices{AdNetworkChoice::None, AdNetworkChoice::House,
                                                  AdNetworkChoice::AlwaysFail};

// Displayed and RewardReceived are left out, so hasReport answers false for them on an
// interstitial.
constexpr std::array<AdEvent, 4> kInterstitialReports{AdEvent::Loaded, AdEvent::LoadFailed,
                                                      AdEvent::FailedToDisplay, AdEvent::Hidden};
constexpr std::array<AdEvent, 6> kRewardedReports{AdEvent::Loaded,          AdEvent::LoadFailed,
                                                  AdEvent::FailedToDisplay, AdEvent::Displayed,
                                                  AdEvent::RewardReceived,  AdEvent::Hidden};

std::string_view eventName(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            return "loaded";
        case AdEvent::LoadFailed:
            return "load failed";
        case AdEvent::FailedToDisplay:
            return "failed to display";
        case AdEvent::Displayed:
            return "displayed";
        case AdEvent::Hidden:
            return "hidden";
        case AdEvent::RewardReceived:
            return "reward received";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer.
    return "unknown report";
}
}  // namespace

std::string_view adKindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

std::string_view bannerPositionName(BannerPosition position) {
    // A negative value wraps to a huge index here, so the one upper bound check below catches it
    // too.
    const auto index = static_cast<size_t>(position);
    return index < kPositionNames.size() ? kPositionNames[index] : "unknown position";
}

// The match is exact, case included: "TopRight" is found at index 2 and gives kBannerPositions[2],
// while "topright" gives nothing.
std::optional<BannerPosition> bannerPositionNamed(std::string_view name) {
    const auto* found = std::find(kPositionNames.begin(), kPositionNames.end(), name);
    if (found == kPositionNames.end()) return std::nullopt;
    return kBannerPositions[static_cast<size_t>(found - kPositionNames.begin())];
}

std::string_view adNetworkChoiceName(AdNetworkChoice choice) {
    return kChoiceNames[static_cast<size_t>(choice)];
}

std::optional<AdNetworkChoice> adNetworkChoiceNamed(std::string_view name) {
    const auto* found = std::find(kChoiceNames.begin(), kChoiceNames.end(), name);
    if (found == kChoiceNames.end()) return std::nullopt;
    return kChoices[static_cast<size_t>(found - kChoiceNames.begin())];
}

// The span points into a constant table, so callers may keep it.
std::span<const AdEvent> reportsOf(AdKind kind) {
    if (kind == AdKind::Rewarded) return kRewardedReports;
    return kInterstitialReports;
}

bool hasReport(AdKind kind, AdEvent event) {
    const auto reports = reportsOf(kind);
    return std::find(reports.begin(), reports.end(), event) != reports.end();
}

std::string reportName(AdKind kind, AdEvent event) {
    return std::string(adKindName(kind)) + " " + std::string(eventName(event));
}

}  // namespace engine
