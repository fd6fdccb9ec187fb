#pragma once
// A small menu scene over the headless platform: a first scene with the player's progress and
// the ads facade (release build, scripted ad network, settings kept in a file), then a menu
// scene with the controller, horse places along +Z facing +X, one plain object per catalogue
// horse and the before-race screen, hidden, with its buttons, labels and race-type toggles.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameComponents.h"
#include "game/menus/BeforRaceMenu.h"
#include "game/menus/MenuController.h"
#include "game/progress/PlayerData.h"
#include "tests/support/TestScenes.h"

namespace menu_testing {

inline constexpr float kFrame = 0.05f;
inline constexpr int kCatalogue = 8;

// Place i stands at (0.3, 0, 10 i + 0.25), turned to yaw 90 (facing +X).
inline engine::Vec3 placePosition(int i) {
    return {0.3f, 0.0f, 10.0f * static_cast<float>(i) + 0.25f};
}
// 4 behind place i along its facing, 1 above.
inline engine::Vec3 viewOf(int i) {
    return placePosition(i) + engine::Vec3(-4.0f, 1.0f, 0.0f);
}
inline const engine::Vec3 kCameraStart{1.0f, 5.0f, -20.0f};

class MenuScene : public testing::Test {
protected:
    MenuScene() {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
        engine::BuildSettings& build = scenes.settings();
        build.development = false;
        build.adsSdkKey = std::string(86, 'k');
        build.interstitialAdUnitId = "unit-i";
        build.rewardedAdUnitId = "unit-r";
        build.bannerAdUnitId = "unit-b";
        build.tags.push_back("MainCamera");
        scenes.write("first", R"({"objects": [
            {"name": "Data", "components": [{"type": "PlayerData"}]},
            {"name": "Ads", "components": [{"type": "KivAdsManager", "fields": {"isUsedAdsSdk": true}}],
             "children": [{"name": "AdCanvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "FakeMessageText", "components": [{"type": "Label"}]},
                {"name": "CloseButton", "components": [{"type": "Button"}]}]}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");
        scenes.write("loading", R"({"objects": []})");
    }
    ~MenuScene() override {
        if (!world) return;
        world->quit();
        world->withdraw<engine::AdNetwork>(ads);
        platform.reset();
    }

    // The menu scene with `places` player horse places and `extra` more objects (JSON, each
    // with a leading comma) at its root.
    static std::string menuText(int places, const std::string& extra = "") {
        std::string placeObjects;
        std::string placeRefs;
        for (int i = 0; i < places; ++i) {
            const engine::Vec3 p = placePosition(i);
            placeObjects += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i) +
                            R"(", "position": [)" + std::to_string(p.x) + ", 0, " +
                            std::to_string(p.z) + R"(], "rotation": [0, 90, 0]})";
            placeRefs += std::string(i ? "," : "") + "\"Places/p" + std::to_string(i) + "\"";
        }
        std::string models;
        std::string modelRefs;
        for (int j = 0; j < kCatalogue; ++j) {
            models += std::string(j ? "," : "") + R"({"name": "h)" + std::to_string(j) + "\"}";
            modelRefs += std::string(j ? "," : "") + "\"Horses/h" + std::to_string(j) + "\"";
        }
        const auto label = [](const char* name) {
            return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Label"}]})";
        };
        const auto toggle = [](const char* name, int type) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "Button"}, {"type": "Picture"},
                      {"type": "RaceTypeToggle", "fields": {"menu": "Menu/BeforeRace", "raceType": )" +
                   std::to_string(type) + "}}]}";
        };
        // A button of the screen whose click calls `action` of the screen or the controller.
        const auto bound = [](const char* name, const std::string& component, const char* action,
                              const std::string& argument = "") {
            const std::string target = component == "MenuController" ? "Menu" : "Menu/BeforeRace";
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "Button", "fields": {"onClick": [{"target": ")" +
                   target + R"(", "component": ")" + component + R"(", "action": ")" + action +
                   "\"" + (argument.empty() ? "" : ", \"argument\": " + argument) + "}]}}]}";
        };
        const std::string screen =
            R"({"name": "BeforeRace", "active": false, "components": [{"type": "BeforRaceMenu",
                "fields": {"leftButton": "Menu/BeforeRace/Left", "rightButton": "Menu/BeforeRace/Right",
                "StaminaText": "Menu/BeforeRace/Stamina", "SpeedText": "Menu/BeforeRace/Speed",
                "GoldText": "Menu/BeforeRace/Gold", "UpperTokenText": "Menu/BeforeRace/Tokens",
                "HorseNameText": "Menu/BeforeRace/Name", "startButton": "Menu/BeforeRace/Start",
                "earnButton": "Menu/BeforeRace/Earn"}}],
              "children": [)" +
            bound("Left", "BeforRaceMenu", "OnArrowButtonDown", "-1") + "," +
            bound("Right", "BeforRaceMenu", "OnArrowButtonDown", "1") + "," +
            bound("Start", "BeforRaceMenu", "OnStartButtonClick") + "," +
            bound("Home", "BeforRaceMenu", "OnHomeButtonClick") + "," +
            bound("Race", "BeforRaceMenu", "SetRaceType", "1") + "," +
            bound("Earn", "MenuController", "OnEarnButtonClick") + "," +
            bound("Loading", "MenuController", "LoadScene", "\"loading\"") + "," +
            label("Stamina") + "," + label("Speed") + "," + label("Gold") + "," + label("Tokens") +
            "," + label("Name") + "," + toggle("RaceToggle", 1) + "," + toggle("TrainToggle", 0) +
            "]}";
        return R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [1, 5, -20], "rotation": [10, 0, 0]},
            {"name": "Places", "children": [)" +
               placeObjects + R"(]},
            {"name": "Horses", "children": [)" +
               models + R"(]},
            {"name": "Menu", "components": [{"type": "MenuController", "fields": {
                "playerHorsePoints": [)" +
               placeRefs + R"(], "horseModels": [)" + modelRefs + R"(]}}],
             "children": [)" +
               screen + "]}" + extra + "]}";
    }

    // Starts the game at the first scene, then loads `menu` (a scene text) and runs a frame.
    void start(const std::string& menu = menuText(8)) {
        scenes.write("menu", menu);
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        capture = std::make_unique<engine::LogCapture>(world->log());
        engine::PlatformOptions options;
        options.storeFile = storeFile();
        platform = std::make_unique<engine::Platform>(*world, options);
        world->provide<engine::AdNetwork>(ads);
        ASSERT_TRUE(world->loadSceneNow("first"));
        data = game::PlayerData::instance.get();
        ASSERT_NE(data, nullptr);
        frames();
        ASSERT_TRUE(world->loadSceneNow("menu"));
        frames();
        controller = world->findComponent<game::MenuController>();
        screenObject = world->findObject("Menu/BeforeRace");
        screen = screenObject->find<game::BeforRaceMenu>();
    }
    // Only horses `owned` (catalogue indices) are owned, then the screen is shown.
    void open(std::initializer_list<int> owned = {0}) {
        for (game::Horse& horse : data->Horses) horse.bought = false;
        for (int j : owned) data->Horses[static_cast<size_t>(j)].bought = true;
        show();
    }
    void show() {
        screenObject->setActive(true);
        frames();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // The primary pointer pressed at `from` and released at `to`, a frame each.
    void swipe(engine::Vec2 from, engine::Vec2 to) {
        platform->input().pointerDown(0, from);
        frames();
        platform->input().pointerMove(0, to);
        platform->input().pointerUp(0, to);
        frames();
    }

    std::string text(const char* label) const {
        return world->findObject(std::string("Menu/BeforeRace/") + label)
            ->find<engine::Label>()
            ->text;
    }
    engine::Button& button(const char* name) const {
        return *world->findObject(std::string("Menu/BeforeRace/") + name)->find<engine::Button>();
    }
    engine::Transform& camera() const { return world->findObject("Camera")->transform(); }
    std::filesystem::path storeFile() const { return scenes.folder().path() / "settings.sqlite3"; }

    testing_support::TestScenes scenes;
    engine::ComponentRegistry registry;
    engine::ScriptedAdNetwork ads;  // outlives the world
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::LogCapture> capture;
    std::unique_ptr<engine::Platform> platform;
    game::PlayerData* data = nullptr;
    game::MenuController* controller = nullptr;
    engine::SceneObject* screenObject = nullptr;
    game::BeforRaceMenu* screen = nullptr;
};

}  // namespace menu_testing
