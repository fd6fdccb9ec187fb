/*
 * Turns the ad values of the build settings into a complete AdSettings or none at all. Each value
 * is tested for its form only, and the names of those that fail are gathered into one message.
 */
#include "game/ads/AdSettings.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/BuildSettings.h"

namespace game {

namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr size_t kMaxAdUnitIdLength = 64;

// Plain ASCII ranges, so the locale has no say in what passes.
bool isTokenCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool isSdkKey(std::string_view key) {
    return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), isTokenCharacter);
}

// Networks write ad-unit ids as tokens, some with '/' or '.' between the parts of an account.
bool isAdUnitId(std::string_view id) {
    // The empty id is ruled out by hand because all_of is true for an empty range.
    return !id.empty() && id.size() <= kMaxAdUnitIdLength &&
           std::all_of(id.begin(), id.end(),
                       [](char c) { return isTokenCharacter(c) || c == '/' || c == '.'; });
}

}  // namespace

AdSettingsResult readAdSettings(const engine::BuildSettings& build) {
    // The views point at string literals, which outlive the list.
    std::vector<std::string_view> bad;
    if (!isSdkKey(build.adsSdkKey)) bad.push_back("adsSdkKey (86 letters, digits, '-' or '_')");
    if (!isAdUnitId(build.interstitialAdUnitId)) bad.push_back("interstitialAdUnitId");
    if (!isAdUnitId(build.rewardedAdUnitId)) bad.push_back("rewardedAdUnitId");
    if (!isAdUnitId(build.bannerAdUnitId)) bad.push_back("bannerAdUnitId");
    if (bad.empty()) {
        return {AdSettings{build.adsSdkKey, build.interstitialAdUnitId, build.rewardedAdUnitId,
                           build.bannerAdUnitId},
                {}};
    }
    std::string problem = "ads are off: the build settings have no well-formed ";
    // With two bad ids the message ends in "interstitialAdUnitId, bannerAdUnitId".
    for (size_t i = 0; i < bad.size(); ++i) {
        if (i > 0) problem += ", ";
        problem += bad[i];
    }
    return {std::nullopt, problem};
}

}  // namespace game
