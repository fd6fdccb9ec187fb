// The local ad network's part of the build settings file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/BuildSettings.h"
#include "tests/support/TempFolder.h"

namespace {

// Pastes `houseAds` unescaped into a minimal build file, so a test can pass wrong shapes as well;
// an empty text leaves the key out. For example, [1, 2] ends the file with "layers": [],
// "houseAds": [1, 2]}.
engine::BuildSettingsResult readWithHouseAds(const std::string& houseAds) {
    testing_support::TempFolder folder{"hr-build"};
    const auto file = folder.path() / "build.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(file) << R"({"scenes": ["boot"], "development": false, "packageId": "p",
        "tags": [], "layers": [])"
                        << (houseAds.empty() ? "" : ", \"houseAds\": " + houseAds) << "}";
    return engine::loadBuildSettings(file);
}

TEST(HouseAdSettings, AreReadWithTheirDefaultsForWhatIsLeftOut) {
    // A loadSeconds of 0 is the low end of its range and has to survive as a value, not be taken
    // for a missing one.
    const auto read = readWithHouseAds(R"({"fillRate": 0.5, "loadSeconds": 0,
        "creatives": [{"picture": "ads/a.png", "headline": "A", "text": "aa"}, {"picture": "b.png"}],
        "banner": "ads/banner.png", "bannerText": "RIDE"})");
    ASSERT_TRUE(read.settings) << read.error;
    const engine::HouseAdSettings& ads = read.settings->houseAds;
    EXPECT_EQ(ads.fillRate, 0.5);
    EXPECT_EQ(ads.loadSeconds, 0.0);
    // Compared with a default-made struct, so a changed default needs no change here.
    EXPECT_EQ(ads.failureRate, engine::HouseAdSettings{}.failureRate);
    EXPECT_EQ(ads.rewardSeconds, engine::HouseAdSettings{}.rewardSeconds);
    ASSERT_EQ(ads.creatives.size(), 2u);
    EXPECT_EQ(ads.creatives[0], (engine::HouseAdCreative{"ads/a.png", "A", "aa"}));
    EXPECT_EQ(ads.creatives[1], (engine::HouseAdCreative{"b.png", "", ""}));
    EXPECT_EQ(ads.banner, "ads/banner.png");
    EXPECT_EQ(ads.bannerText, "RIDE");

    // Without the key the file still loads, with no creatives.
    const auto without = readWithHouseAds("");
    ASSERT_TRUE(without.settings) << without.error;
    EXPECT_TRUE(without.settings->houseAds.creatives.empty());
}

TEST(HouseAdSettings, AWrongOneRefusesTheFileWithTheReason) {
    // Pairs of a setting and the reason expected. A rate of the wrong type gets the same reason as
    // one out of range, and names are matched by case: 'fillrate' is unknown although fillRate
    // exists.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fillRate": 1.5})", "houseAds: fillRate must be a number from 0 to 1"},
        {R"({"failureRate": "high"})", "houseAds: failureRate must be a number from 0 to 1"},
        {R"({"loadSeconds": -1})", "houseAds: loadSeconds must be a number from 0 to 60"},
        {R"({"rewardSeconds": 1e9})", "houseAds: rewardSeconds must be a number from 0 to 60"},
        {R"({"creatives": [{"headline": "no picture"}]})",
         "houseAds: every creative needs a picture"},
        {R"({"creatives": "ads/a.png"})", "houseAds: creatives must be a list"},
        {R"({"banner": 3})", "houseAds: banner must be a picture's path"},
        {R"({"bannerText": false})", "houseAds: bannerText must be a text"},
        {R"({"fillrate": 1})", "houseAds: unknown setting 'fillrate'"},
        {R"([1, 2])", "houseAds: must be an object"},
    };
    for (const auto& [houseAds, reason] : cases) {
        const auto read = readWithHouseAds(houseAds);
        EXPECT_FALSE(read.settings) << houseAds;
        // Looks for the reason inside the error, so the loader may put more text around it.
        EXPECT_NE(read.error.find(reason), std::string::npos) << read.error;
    }
}

}  // namespace
