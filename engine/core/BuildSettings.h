#pragma once
// The build settings: the scenes in build order and the switches a build is made with. They come
// from the build settings file next to the scenes (see scenes/README.md for its format).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BuildSettings {
    // Scene names in build order; index 0 starts the game.
    std::vector<std::string> scenes;
    // The folder that holds the scene files (<name>.scene.json).
    std::filesystem::path sceneFolder;
    bool development = false;
    std::string packageId;
    // Tags a scene may give its objects.
    std::vector<std::string> tags;
    // Named layers; an object's layer is an index into this table (at most 32).
    std::vector<std::string> layers;
    // The host of the store's web pages ("play.google.com"), where a store link goes on a
    // machine without the store's app; empty when the build names none.
    std::string storeWebHost{};
    // The ad network's SDK key and ad-unit ids; empty when the build names none (a setting that
    // is not text reads as empty too). The game checks their form, never logging their values.
    std::string adsSdkKey{};
    std::string interstitialAdUnitId{};
    std::string rewardedAdUnitId{};
    std::string bannerAdUnitId{};

    std::optional<int> sceneIndex(std::string_view name) const;
    std::optional<int> layerIndex(std::string_view name) const;
    bool hasTag(std::string_view tag) const;
    std::filesystem::path sceneFile(std::string_view name) const;
};

struct BuildSettingsResult {
    std::optional<BuildSettings> settings;
    std::string error;  // set when settings is empty
};

// Reads a build settings file; an unreadable or malformed file is an error naming the problem.
BuildSettingsResult loadBuildSettings(const std::filesystem::path& file);

}  // namespace engine
