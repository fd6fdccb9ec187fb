#include "engine/core/BuildSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

std::optional<int> BuildSettings::sceneIndex(std::string_view name) const {
    auto it = std::find(scenes.begin(), scenes.end(), name);
    if (it == scenes.end()) return std::nullopt;
    return static_cast<int>(it - scenes.begin());
}

std::optional<int> BuildSettings::layerIndex(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) return std::nullopt;
    return static_cast<int>(it - layers.begin());
}

bool BuildSettings::hasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::filesystem::path BuildSettings::sceneFile(std::string_view name) const {
    return sceneFolder / (std::string(name) + ".scene.json");
}

namespace {
using Json = nlohmann::json;

bool isSafeSceneName(const std::string& name) {
    // Scene names become file names: keep them to plain names inside the scene folder.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

std::vector<std::string> readTextList(const Json& document, const char* key) {
    std::vector<std::string> list;
    for (const Json& item : document.at(key)) list.push_back(item.get<std::string>());
    return list;
}

// A bad ad setting must only turn the ads off, not refuse the whole build.
std::string optionalText(const Json& document, const char* key) {
    auto it = document.find(key);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

BuildSettingsResult loadBuildSettings(const std::filesystem::path& file) {
    const std::string origin = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, origin + ": cannot read the build settings file"};
    BuildSettings settings;
    settings.sceneFolder = file.parent_path();
    try {
        const Json document = Json::parse(in);
        for (const auto& [key, value] : document.items()) {
            static constexpr std::string_view known[] = {"scenes",
                                                         "development",
                                                         "packageId",
                                                         "storeWebHost",
                                                         "tags",
                                                         "layers",
                                                         "adsSdkKey",
                                                         "interstitialAdUnitId",
                                                         "rewardedAdUnitId",
                                                         "bannerAdUnitId"};
            if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
                return {std::nullopt, origin + ": unknown setting '" + key + "'"};
            }
        }
        settings.scenes = readTextList(document, "scenes");
        settings.development = document.at("development").get<bool>();
        settings.packageId = document.at("packageId").get<std::string>();
        settings.storeWebHost = document.value("storeWebHost", std::string());
        settings.adsSdkKey = optionalText(document, "adsSdkKey");
        settings.interstitialAdUnitId = optionalText(document, "interstitialAdUnitId");
        settings.rewardedAdUnitId = optionalText(document, "rewardedAdUnitId");
        settings.bannerAdUnitId = optionalText(document, "bannerAdUnitId");
        settings.tags = readTextList(document, "tags");
        settings.layers = readTextList(document, "layers");
    } catch (const Json::exception& e) {
        return {std::nullopt, origin + ": " + e.what()};
    }
    if (settings.scenes.empty()) return {std::nullopt, origin + ": the build lists no scenes"};
    for (const auto& name : settings.scenes) {
        if (!isSafeSceneName(name))
            return {std::nullopt, origin + ": bad scene name '" + name + "'"};
    }
    if (settings.layers.size() > 32) return {std::nullopt, origin + ": more than 32 layers"};
    if (!settings.hasTag("Untagged")) settings.tags.insert(settings.tags.begin(), "Untagged");
    if (settings.layers.empty()) settings.layers.push_back("Default");
    return {std::move(settings), {}};
}

}  // namespace engine
