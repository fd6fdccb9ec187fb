// The ad settings come from the build settings file; a bad one turns the ads off and leaves the
// rest of the build loadable.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/BuildSettings.h"
#include "game/ads/AdSettings.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes a build file that is complete apart from the ad settings and loads it. The given text is
// pasted in before the closing brace, so it has to start with a comma and hold valid JSON members.
// The folder must outlive the call.
engine::BuildSettingsResult loadWith(const testing_support::TempFolder& folder,
                                     const std::string& adSettings) {
    const auto file = folder.path() / "build.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(file) << R"({"scenes": ["boot"], "development": false, "packageId": "p",
                              "tags": [], "layers": [])"
                        << adSettings << "}";
    return engine::loadBuildSettings(file);
}

TEST(AdSettings, AreReadFromTheBuildSettingsFile) {
    testing_support::TempFolder folder{"hr-ad-settings"};
    const std::string key(86, 'K');
    const auto loaded = loadWith(folder, R"(, "adsSdkKey": ")" + key +
                                             R"(", "interstitialAdUnitId": "ca-app-pub-1/2",
                             "rewardedAdUnitId": "r.1", "bannerAdUnitId": "b_1")");
    // Stops the test here on failure, as the settings are dereferenced next.
    ASSERT_TRUE(loaded.settings) << loaded.error;
    const game::AdSettingsResult read = game::readAdSettings(*loaded.settings);
    ASSERT_TRUE(read.settings) << read.problem;
    EXPECT_EQ(read.settings->sdkKey, key);
    EXPECT_EQ(read.settings->interstitialAdUnitId, "ca-app-pub-1/2");
    EXPECT_EQ(read.settings->rewardedAdUnitId, "r.1");
    EXPECT_EQ(read.settings->bannerAdUnitId, "b_1");
}

TEST(AdSettings, MissingOrNonTextSettingsKeepTheBuildButNameEverySettingThatIsBad) {
    testing_support::TempFolder folder{"hr-ad-settings"};
    // Three kinds of fault at once: a number for the key, a space in the banner id, and the other
    // two left out.
    const auto loaded = loadWith(folder, R"(, "adsSdkKey": 86, "bannerAdUnitId": "b 1")");
    ASSERT_TRUE(loaded.settings) << loaded.error;
    const game::AdSettingsResult read = game::readAdSettings(*loaded.settings);
    EXPECT_FALSE(read.settings);
    // All four must be named in one problem text, so reading cannot stop at the first fault.
    for (const char* name :
         {"adsSdkKey", "interstitialAdUnitId", "rewardedAdUnitId", "bannerAdUnitId"}) {
        EXPECT_NE(read.problem.find(name), std::string::npos) << name;
    }
    // The text names the setting without repeating its value.
    EXPECT_EQ(read.problem.find("b 1"), std::string::npos);
}

}  // namespace
