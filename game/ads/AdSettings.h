#pragma once
// The ad network's SDK key and ad-unit ids, which come with the build settings and never with
// the code. They are secrets of the publisher's account: nothing here ever logs a value.

#include <optional>
#include <string>

namespace engine {
struct BuildSettings;
}

namespace game {

struct AdSettings {
    std::string sdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
};

struct AdSettingsResult {
    std::optional<AdSettings> settings;
    std::string problem;  // set when settings is empty; names the settings, never their values
};

// The build's ad settings when the key is 86 characters and every id is well formed.
AdSettingsResult readAdSettings(const engine::BuildSettings& build);

}  // namespace game
