/*
 * Turns the build's JSON settings file into a BuildSettings value and answers lookups by name on
 * it. loadBuildSettings drives the helpers: they report trouble either as a returned text, empty
 * when all is well, or by letting a JSON exception rise to its one catch. Both end in a result
 * with no settings and a message that starts with the file's path. Ad keys, link settings and
 * publisher accounts are the lenient part: a bad one is blanked or noted and the load goes on. The
 * checks after parsing give the lookups their guarantees, such as a first layer that always
 * exists.
 */
#include "engine/core/BuildSettings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>

namespace engine {

// The index is the scene's place in the build's list, so reordering the list renumbers the scenes.
// A name listed twice gives its first place.
std::optional<int> BuildSettings::sceneIndex(std::string_view name) const {
    auto it = std::find(scenes.begin(), scenes.end(), name);
    if (it == scenes.end()) return std::nullopt;
    return static_cast<int>(it - scenes.begin());
}

std::optional<int> BuildSettings::layerIndex(std::string_view name) const {
    // A layer slot may hold an empty name, since the loader accepts one; without this line an
    // empty query would match that slot.
    if (name.empty()) return std::nullopt;
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) return std::nullopt;
    return static_cast<int>(it - layers.begin());
}

bool BuildSettings::hasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// With the settings file in "assets/scenes", "menu" becomes "assets/scenes/menu.scene.json". The
// name is not checked here: the loader vets only the names in its scene list, so pass one of
// those.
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

// Throws a JSON exception when the key is missing or an item is not a text; the loader's catch
// turns that into a refusal. The library iterates a single value as one item, so a lone text reads
// as a list of one, and null as an empty list.
std::vector<std::string> readTextList(const Json& document, const char* key) {
    std::vector<std::string> list;
    for (const Json& item : document.at(key)) list.push_back(item.get<std::string>());
    return list;
}

// A bad ad or link setting must only turn the ads or the links off, not refuse the whole build.
std::string optionalText(const Json& document, const char* key) {
    // A missing key and a value of another type both come back empty, so the caller cannot tell
    // them apart.
    auto it = document.find(key);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A number in [min, max] under `key` of `object`, when there is one; a problem text otherwise.
std::string readNumber(const Json& object, const char* key, double min, double max, double& value) {
    auto it = object.find(key);
    // An absent key is no problem: `value` stays untouched, which keeps the default the settings
    // started with.
    if (it == object.end()) return {};
    // The type test must come first, as get<double>() throws on a text. Both ends of the range are
    // allowed: for 0 to 1, a value of 1 passes, while 1.5 returns "<key> must be a number from 0
    // to 1".
    if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
        char range[64];
        std::snprintf(range, sizeof range, " must be a number from %g to %g", min, max);
        return key + std::string(range);
    }
    value = it->get<double>();
    return {};
}

// One row of the publisher-account table; its formProblem says what is wrong with it.
PublisherAccount readPublisherAccount(const Json& row) {
    PublisherAccount account;
    // The count also catches stray keys: with exactly three entries and all three names found
    // below, there is no room for a fourth.
    if (!row.is_object() || row.size() != 3) {
        account.formProblem = "needs exactly packagePrefix, publisherName and privacyAddress";
        return account;
    }
    for (const auto& [key, field] : {std::pair{"packagePrefix", &account.packagePrefix},
                                     std::pair{"publisherName", &account.publisherName},
                                     std::pair{"privacyAddress", &account.privacyAddress}}) {
        auto it = row.find(key);
        if (it == row.end() || !it->is_string()) {
            // Drops the fields already read, so a row with a problem never carries half an
            // account.
            return {{}, {}, {}, key + std::string(" must be a text")};
        }
        *field = it->get<std::string>();
    }
    return account;
}

// The rows of the publisher-account table; a problem text when it is not a list.
std::string readPublisherAccounts(const Json& list, std::vector<PublisherAccount>& accounts) {
    if (!list.is_array()) return "must be a list of rows";
    // A bad row stays in the list with its formProblem set, so the rows keep the file's order and
    // one mistake does not hide the others.
    for (const Json& row : list) accounts.push_back(readPublisherAccount(row));
    return {};
}

std::string readCreatives(const Json& list, std::vector<HouseAdCreative>& creatives) {
    if (!list.is_array()) return "creatives must be a list";
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("picture") || !entry["picture"].is_string()) {
            return "every creative needs a picture";
        }
        // Headline and text may be left out and are then empty, but one of another type throws,
        // and the loader refuses the file.
        creatives.push_back({entry["picture"].get<std::string>(), entry.value("headline", ""),
                             entry.value("text", "")});
    }
    return {};
}

// The local ad network's settings are ours, shipped with the build: a wrong one is a broken
// build settings file, refused with the reason.
std::string readHouseAds(const Json& object, HouseAdSettings& ads) {
    if (!object.is_object()) return "must be an object";
    static constexpr double kLongest = 60.0;
    // Unknown names are refused before anything is read, since a misspelt optional setting would
    // otherwise silently leave its default in force.
    for (const auto& [key, value] : object.items()) {
        static constexpr std::string_view known[] = {
            "initialiseSeconds", "loadSeconds", "failureRate", "fillRate",  "closeAfterSeconds",
            "rewardSeconds",     "creatives",   "banner",      "bannerText"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            return "unknown setting '" + key + "'";
        }
    }
    for (const auto& [key, value, min, max] :
         {std::tuple{"initialiseSeconds", &ads.initialiseSeconds, 0.0, kLongest},
          std::tuple{"loadSeconds", &ads.loadSeconds, 0.0, kLongest},
          std::tuple{"failureRate", &ads.failureRate, 0.0, 1.0},
          std::tuple{"fillRate", &ads.fillRate, 0.0, 1.0},
          std::tuple{"closeAfterSeconds", &ads.closeAfterSeconds, 0.0, kLongest},
          std::tuple{"rewardSeconds", &ads.rewardSeconds, 0.0, kLongest}}) {
        if (std::string problem = readNumber(object, key, min, max, *value); !problem.empty())
            return problem;
    }
    if (auto creatives = object.find("creatives"); creatives != object.end()) {
        if (std::string problem = readCreatives(*creatives, ads.creatives); !problem.empty())
            return problem;
    }
    if (auto banner = object.find("banner"); banner != object.end()) {
        if (!banner->is_string()) return "banner must be a picture's path";
        ads.banner = banner->get<std::string>();
    }
    if (auto text = object.find("bannerText"); text != object.end()) {
        if (!text->is_string()) return "bannerText must be a text";
        ads.bannerText = text->get<std::string>();
    }
    return {};
}
}  // namespace

BuildSettingsResult loadBuildSettings(const std::filesystem::path& file) {
    const std::string origin = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, origin + ": cannot read the build settings file"};
    BuildSettings settings;
    settings.sceneFolder = file.parent_path();
    try {
        // Parse errors, missing required keys and wrong types all throw types derived from
        // Json::exception, so the single catch below covers every read in this block.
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
                                                         "bannerAdUnitId",
                                                         "houseAds",
                                                         "publisherAccounts",
                                                         "facebookShareHost",
                                                         "vkShareHost",
                                                         "crossPromoListUrl",
                                                         "crossPromoShippedList"};
            if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
                return {std::nullopt, origin + ": unknown setting '" + key + "'"};
            }
        }
        settings.scenes = readTextList(document, "scenes");
        settings.development = document.at("development").get<bool>();
        settings.packageId = document.at("packageId").get<std::string>();
        // Stricter than optionalText: a missing host is empty, but one that is not a text throws
        // and refuses the file.
        settings.storeWebHost = document.value("storeWebHost", std::string());
        settings.adsSdkKey = optionalText(document, "adsSdkKey");
        settings.interstitialAdUnitId = optionalText(document, "interstitialAdUnitId");
        settings.rewardedAdUnitId = optionalText(document, "rewardedAdUnitId");
        settings.bannerAdUnitId = optionalText(document, "bannerAdUnitId");
        if (auto houseAds = document.find("houseAds"); houseAds != document.end()) {
            if (std::string problem = readHouseAds(*houseAds, settings.houseAds); !problem.empty())
                return {std::nullopt, origin + ": houseAds: " + problem};
        }
        if (auto accounts = document.find("publisherAccounts"); accounts != document.end()) {
            // Kept in the settings instead of refusing the build, so whoever uses the accounts has
            // to look at this problem, and at each row's formProblem, first.
            settings.publisherAccountsProblem =
                readPublisherAccounts(*accounts, settings.publisherAccounts);
            if (!settings.publisherAccountsProblem.empty()) settings.publisherAccounts.clear();
        }
        settings.facebookShareHost = optionalText(document, "facebookShareHost");
        settings.vkShareHost = optionalText(document, "vkShareHost");
        settings.crossPromoListUrl = optionalText(document, "crossPromoListUrl");
        settings.crossPromoShippedList = optionalText(document, "crossPromoShippedList");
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
    // Keeps every index that layerIndex returns within 0 to 31.
    if (settings.layers.size() > 32) return {std::nullopt, origin + ": more than 32 layers"};
    // Goes in front, moving the listed tags back by one; a file that already lists it keeps its
    // own order.
    if (!settings.hasTag("Untagged")) settings.tags.insert(settings.tags.begin(), "Untagged");
    if (settings.layers.empty()) settings.layers.push_back("Default");
    return {std::move(settings), {}};
}

}  // namespace engine
