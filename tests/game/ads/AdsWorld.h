#pragma once
// The game over the headless platform with a scripted ad network in place of the platform's,
// and a first scene holding the ads facade with its placeholder panel.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/app/Platform.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"
#include "game/ads/KivAdsManager.h"
#include "tests/support/TestScenes.h"

namespace ads_testing {

inline const std::string kSdkKey(86, 'k');

class AdsWorld : public testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    AdsWorld() {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
        engine::BuildSettings& build = scenes.settings();
        build.development = false;
        build.adsSdkKey = kSdkKey;
        build.interstitialAdUnitId = "unit-i";
        build.rewardedAdUnitId = "unit-r";
        build.bannerAdUnitId = "unit-b";
    }
    ~AdsWorld() override {
        if (!world) return;
        world->quit();
        world->withdraw<engine::AdNetwork>(ads);
        platform.reset();
    }

    // The facade's scene: the facade (with these designer fields, JSON) and its panel, and an
    // event system unless told otherwise.
    static std::string sceneText(const std::string& fields, bool eventSystem = true) {
        std::string objects =
            R"({"name": "Ads", "components": [{"type": "KivAdsManager", "fields": {)" + fields +
            R"(}}], "children": [{"name": "AdCanvas", "components": [{"type": "Canvas"}], "children": [
               {"name": "FakeMessageText", "components": [{"type": "Label"}]},
               {"name": "CloseButton", "components": [{"type": "Button"}]}]}]})";
        if (eventSystem)
            objects += R"(, {"name": "EventSystem", "components": [{"type": "EventSystem"}]})";
        return "{\"objects\": [" + objects + "]}";
    }

    // Loads the facade's scene (written with sceneText) and runs its first frame.
    void start(const std::string& fields = R"("isUsedAdsSdk": true)", bool eventSystem = true) {
        scenes.write("first", sceneText(fields, eventSystem));
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        capture = std::make_unique<engine::LogCapture>(world->log());
        engine::PlatformOptions options;
        options.ads = platformAds;
        options.assetsFolder = HR_ASSET_DIR;
        platform = std::make_unique<engine::Platform>(*world, options);
        if (!platformAds) world->provide<engine::AdNetwork>(ads);
        ASSERT_TRUE(world->loadSceneNow("first"));
        frames();
    }
    // Started with the SDK initialised and both full-screen ads loaded.
    void startReady() {
        start();
        ads.finishInitialising();
        frames();
        ads.finishLoad(engine::AdKind::Interstitial, "unit-i");
        ads.finishLoad(engine::AdKind::Rewarded, "unit-r");
        frames();
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    game::KivAdsManager& facade() { return *game::KivAdsManager::Instance; }
    float volume() { return platform->audio().volume(); }
    float timeScale() { return world->clock().timeScale(); }
    // The requests the network got since the last call.
    std::vector<std::string> newRequests() {
        std::vector<std::string> all = ads.requests();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    testing_support::TestScenes scenes;
    engine::ComponentRegistry registry;
    engine::ScriptedAdNetwork ads;
    // Set before start(), the facade talks to that network of the platform instead of `ads`.
    std::optional<engine::AdNetworkChoice> platformAds;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::LogCapture> capture;
    std::unique_ptr<engine::Platform> platform;

private:
    size_t seen_ = 0;
};

}  // namespace ads_testing
