#pragma once
// The build settings: the scenes in build order and the switches a build is made with. They come
// from the build settings file next to the scenes (see scenes/README.md for its format).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One full-screen ad of the game's own local network: a picture (an asset path) and the two
// lines drawn over it.
struct HouseAdCreative {
    std::string picture;
    std::string headline;
    std::string text;
    bool operator==(const HouseAdCreative&) const = default;
};

// How the local ad network behaves when the command line does not force it. Times are seconds
// of the real clock: the game is frozen while an ad shows.
struct HouseAdSettings {
    double initialiseSeconds = 0.2;
    double loadSeconds = 1.5;
    // Of the loads that reach the network, the share that fails outright (checked first) and
    // the share that gets an ad.
    double failureRate = 0.0;
    double fillRate = 1.0;
    // The interstitial's close button appears after this long; a rewarded ad grants its reward
    // after its countdown and only then can be closed.
    double closeAfterSeconds = 3.0;
    double rewardSeconds = 5.0;
    std::vector<HouseAdCreative> creatives;
    // The banner's picture, and the line drawn on its right part.
    std::string banner;
    std::string bannerText;
};

// One row of the publisher-account table, as the file gives it: the game checks its form.
struct PublisherAccount {
    std::string packagePrefix;
    std::string publisherName;
    std::string privacyAddress;
    // Set when the file's row is not three texts; the row stays in its place, so that the rows
    // keep their numbers, and the game skips it.
    std::string formProblem{};
    bool operator==(const PublisherAccount&) const = default;
};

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
    HouseAdSettings houseAds{};
    // The address of the cross-promotion list, as a format text: "{0}" stands for the company
    // (the second piece of the package identifier), "{1}" for the platform word. Empty when the
    // build names none.
    std::string crossPromoListUrl{};
    // A list the game ships (an asset path) that the banner reads in place of a server's, for
    // desktop builds and tests; it wins over crossPromoListUrl. Its pictures are shipped files
    // too, named relative to it.
    std::string crossPromoShippedList{};
    // The publishers' accounts the link buttons look the package identifier up in. A table that
    // is not a list leaves the list empty and says why in the problem, so that only the links go
    // off, not the whole build; a row that is not three texts says why in its own formProblem.
    std::vector<PublisherAccount> publisherAccounts{};
    std::string publisherAccountsProblem{};
    // The hosts of the share pages; empty when the build names none (or not as text).
    std::string facebookShareHost{};
    std::string vkShareHost{};

    std::optional<int> sceneIndex(std::string_view name) const;
    std::optional<int> layerIndex(std::string_view name) const;
    bool hasTag(std::string_view tag) const;
    std::filesystem::path sceneFile(std::string_view name) const;
    // The program's version and the commit it was built from, as --version prints them; not
    // read from the file (the program sets them), empty in tests that make their own settings.
    std::string programVersion{};
    std::string programCommit{};
};

struct BuildSettingsResult {
    std::optional<BuildSettings> settings;
    std::string error;  // set when settings is empty
};

// Reads a build settings file; an unreadable or malformed file is an error naming the problem.
BuildSettingsResult loadBuildSettings(const std::filesystem::path& file);

}  // namespace engine
