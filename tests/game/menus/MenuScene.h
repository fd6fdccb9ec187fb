/*
 * Builds a menu scene as JSON text and steps it frame by frame, so that tests can press its
 * buttons and read its labels. The constructor registers the component types, fills in the build
 * settings and writes the first two scenes. A test then calls start, which writes the menu text,
 * creates the world and the platform, passes through the first scene into the menu and fills the
 * raw pointers; the other helpers need those. After that open, or own and show, bring up a screen,
 * and the frame helpers let it react. The player's progress comes from the first scene and is
 * still used through `data` in the menu.
 */
#pragma once
// A small menu scene over the headless platform: a first scene with the player's progress and
// the ads facade (release build, scripted ad network, settings kept in a file), then a menu
// scene with the controller, player horse places along +Z facing +X, eight shop places facing
// -X, one plain object per catalogue horse and the three carousel screens, hidden, with their
// buttons and labels (and the before-race screen's race-type toggles).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameComponents.h"
#include "game/menus/BeforRaceMenu.h"
#include "game/menus/BuyHorseMenu.h"
#include "game/menus/MenuController.h"
#include "game/menus/MyStablesMenu.h"
#include "game/progress/PlayerData.h"
#include "tests/support/TestScenes.h"

namespace menu_testing {

// Twenty frames make one second of game time; seconds() converts with this value.
inline constexpr float kFrame = 0.05f;
// The number of model objects menuText writes, h0 to h7, and of the entries in the controller's
// horseModels.
inline constexpr int kCatalogue = 8;

// Place i stands at (0.3, 0, 10 i + 0.25), turned to yaw 90 (facing +X).
inline engine::Vec3 placePosition(int i) {
    // Place 2, for example, stands at (0.3, 0, 20.25).
    return {0.3f, 0.0f, 10.0f * static_cast<float>(i) + 0.25f};
}
// 4 behind place i along its facing, 1 above.
inline engine::Vec3 viewOf(int i) {
    // Facing +X, "behind" is toward -X: place 0 is viewed from (-3.7, 1, 0.25).
    return placePosition(i) + engine::Vec3(-4.0f, 1.0f, 0.0f);
}
// The same numbers are typed into the Camera object in menuText, so the two change together.
inline const engine::Vec3 kCameraStart{1.0f, 5.0f, -20.0f};

inline constexpr int kShopPlaces = 8;  // one more than the horses ever for sale
// Shop place i stands at (-20.5, 0, 10 i + 0.75), turned to yaw 270 (facing -X).
inline engine::Vec3 shopPlacePosition(int i) {
    return {-20.5f, 0.0f, 10.0f * static_cast<float>(i) + 0.75f};
}
inline engine::Vec3 shopViewOf(int i) {
    // These places face the other way, so the offset changes sign: shop place 0 is viewed from
    // (-16.5, 1, 0.75).
    return shopPlacePosition(i) + engine::Vec3(4.0f, 1.0f, 0.0f);
}

class MenuScene : public testing::Test {
protected:
    // Everything here happens before a world exists: start builds the world from these settings
    // and this registry, so a test that wants other build settings changes them before calling
    // start.
    MenuScene() {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
        engine::BuildSettings& build = scenes.settings();
        build.development = false;
        build.adsSdkKey = std::string(86, 'k');
        build.interstitialAdUnitId = "unit-i";
        build.rewardedAdUnitId = "unit-r";
        build.bannerAdUnitId = "unit-b";
        // The tag that the Camera object in menuText carries.
        build.tags.push_back("MainCamera");
        scenes.write("first", R"({"objects": [
            {"name": "Data", "components": [{"type": "PlayerData"}]},
            {"name": "Ads", "components": [{"type": "KivAdsManager", "fields": {"isUsedAdsSdk": true}}],
             "children": [{"name": "AdCanvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "FakeMessageText", "components": [{"type": "Label"}]},
                {"name": "CloseButton", "components": [{"type": "Button"}]}]}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");
        // Empty, but it gives the before-race screen's Loading button a scene to go to.
        scenes.write("loading", R"({"objects": []})");
    }
    ~MenuScene() override {
        // A test that never called start has no world to shut down.
        if (!world) return;
        // The world quits while the platform and the ad network are still there; then the network
        // is withdrawn and the platform, which was built on the world, goes before it.
        world->quit();
        world->withdraw<engine::AdNetwork>(ads);
        platform.reset();
    }

    // The menu scene with `places` player horse places and `extra` more objects (JSON, each
    // with a leading comma) at its root.
    static std::string menuText(int places, const std::string& extra = "") {
        std::string placeObjects;
        std::string placeRefs;
        std::string shopRefs;
        // Place objects named `prefix` i, and the controller's references to them.
        const auto addPlaces = [&](int count, const char* prefix, auto position, int yaw,
                                   std::string& refs) {
            // Both groups of places go into the one placeObjects list, while each group fills a
            // reference list of its own. The prefixes keep the paths apart: Places/p0 and
            // Places/s0.
            for (int i = 0; i < count; ++i) {
                const engine::Vec3 p = position(i);
                const std::string name = prefix + std::to_string(i);
                // The comma depends on the shared list being empty, not on i, because the shop
                // places follow the player's; with no player places, s0 rightly gets none. Only x
                // and z come from the position: the height is written as 0, as both place
                // functions have it.
                placeObjects += std::string(placeObjects.empty() ? "" : ",") + R"({"name": ")" +
                                name + R"(", "position": [)" + std::to_string(p.x) + ", 0, " +
                                std::to_string(p.z) + R"(], "rotation": [0, )" +
                                std::to_string(yaw) + ", 0]}";
                // Here i decides the comma, since each reference list starts empty.
                refs += std::string(i ? "," : "") + "\"Places/" + name + "\"";
            }
        };
        addPlaces(places, "p", placePosition, 90, placeRefs);
        addPlaces(kShopPlaces, "s", shopPlacePosition, 270, shopRefs);
        std::string models;
        std::string modelRefs;
        for (int j = 0; j < kCatalogue; ++j) {
            models += std::string(j ? "," : "") + R"({"name": "h)" + std::to_string(j) + "\"}";
            // Entry j refers to Horses/hj, so the order of the models is the order of the indices.
            modelRefs += std::string(j ? "," : "") + "\"Horses/h" + std::to_string(j) + "\"";
        }
        const auto label = [](const char* name) {
            return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Label"}]})";
        };
        // The toggle always points at the before-race screen, whatever screen it might be put on.
        const auto toggle = [](const char* name, int type) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "Button"}, {"type": "Picture"},
                      {"type": "RaceTypeToggle", "fields": {"menu": "Menu/BeforeRace", "raceType": )" +
                   std::to_string(type) + "}}]}";
        };
        // A button of `screen` whose click calls `action` of the screen or the controller.
        const auto bound = [](const std::string& screen, const char* name,
                              const std::string& component, const char* action,
                              const std::string& argument = "") {
            // The controller sits on Menu itself, the other components on their own screen's
            // object: the shop's Left targets Menu/Shop, its Earn targets Menu.
            const std::string target = component == "MenuController" ? "Menu" : "Menu/" + screen;
            // The argument is pasted in as raw JSON, so a number is passed as -1 and a string must
            // bring its own quotes, as "loading" does. An empty one leaves the key out altogether.
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "Button", "fields": {"onClick": [{"target": ")" +
                   target + R"(", "component": ")" + component + R"(", "action": ")" + action +
                   "\"" + (argument.empty() ? "" : ", \"argument\": " + argument) + "}]}}]}";
        };
        // A hidden screen object: its component with `fields` (name: child), then its children.
        const auto screenObject = [](const std::string& screen, const char* component,
                                     const std::vector<std::pair<const char*, const char*>>& fields,
                                     const std::vector<std::string>& children) {
            std::string text = R"({"name": ")" + screen +
                               R"(", "active": false, "components": [{"type": ")" + component +
                               R"(", "fields": {)";
            for (size_t i = 0; i < fields.size(); ++i) {
                // Turns a pair into a reference by full path: leftButton with Left on the Shop
                // screen becomes "leftButton": "Menu/Shop/Left". Each child named here must
                // therefore be among the children.
                text += std::string(i ? ", " : "") + "\"" + fields[i].first + "\": \"Menu/" +
                        screen + "/" + fields[i].second + "\"";
            }
            text += "}}], \"children\": [";
            for (size_t i = 0; i < children.size(); ++i) text += (i ? "," : "") + children[i];
            return text + "]}";
        };
        // Home, Race, Loading and the two toggles have no field in the component; they act through
        // their own bindings. Race passes 1 to SetRaceType, the same number RaceToggle carries.
        const std::string beforeRace = screenObject(
            "BeforeRace", "BeforRaceMenu",
            {{"leftButton", "Left"},
             {"rightButton", "Right"},
             {"StaminaText", "Stamina"},
             {"SpeedText", "Speed"},
             {"GoldText", "Gold"},
             {"UpperTokenText", "Tokens"},
             {"HorseNameText", "Name"},
             {"StaminaStepsText", "StaminaSteps"},
             {"SpeedStepsText", "SpeedSteps"},
             {"StakesText", "Stakes"},
             {"RivalsText", "Rivals"},
             {"RivalsRuleText", "Rule"},
             {"startButton", "Start"},
             {"earnButton", "Earn"}},
            {bound("BeforeRace", "Left", "BeforRaceMenu", "OnArrowButtonDown", "-1"),
             bound("BeforeRace", "Right", "BeforRaceMenu", "OnArrowButtonDown", "1"),
             bound("BeforeRace", "Start", "BeforRaceMenu", "OnStartButtonClick"),
             bound("BeforeRace", "Home", "BeforRaceMenu", "OnHomeButtonClick"),
             bound("BeforeRace", "Race", "BeforRaceMenu", "SetRaceType", "1"),
             bound("BeforeRace", "Earn", "MenuController", "OnEarnButtonClick"),
             bound("BeforeRace", "Loading", "MenuController", "LoadScene", "\"loading\""),
             label("Stamina"), label("Speed"), label("Gold"), label("Tokens"), label("Name"),
             label("StaminaSteps"), label("SpeedSteps"), label("Stakes"), label("Rivals"),
             label("Rule"), toggle("RaceToggle", 1), toggle("TrainToggle", 0)});
        const std::string shop = screenObject(
            "Shop", "BuyHorseMenu",
            {{"leftButton", "Left"},
             {"rightButton", "Right"},
             {"StaminaText", "Stamina"},
             {"SpeedText", "Speed"},
             {"GoldText", "Gold"},
             {"HorseNameText", "Name"},
             {"HorsePriceText", "Price"},
             {"BuyButton", "Buy"},
             {"earnButton", "Earn"}},
            {bound("Shop", "Left", "BuyHorseMenu", "OnArrowButtonDown", "-1"),
             bound("Shop", "Right", "BuyHorseMenu", "OnArrowButtonDown", "1"),
             bound("Shop", "Buy", "BuyHorseMenu", "OnBuyButtonClick"),
             bound("Shop", "Home", "BuyHorseMenu", "OnHomeButtonClick"),
             bound("Shop", "Earn", "MenuController", "OnEarnButtonClick"), label("Stamina"),
             label("Speed"), label("Gold"), label("Name"), label("Price")});
        // AddStamina and AddSpeed call the same action; the argument, 1 or 2, tells them apart.
        const std::string stables = screenObject(
            "Stables", "MyStablesMenu",
            {{"leftButton", "Left"},
             {"rightButton", "Right"},
             {"StaminaText", "Stamina"},
             {"SpeedText", "Speed"},
             {"UpperTokenText", "Tokens"},
             {"HorseNameText", "Name"},
             {"StaminaStepsText", "StaminaSteps"},
             {"SpeedStepsText", "SpeedSteps"},
             {"earnButton", "Earn"}},
            {bound("Stables", "Left", "MyStablesMenu", "OnArrowButtonDown", "-1"),
             bound("Stables", "Right", "MyStablesMenu", "OnArrowButtonDown", "1"),
             bound("Stables", "AddStamina", "MyStablesMenu", "OnAddParButtonClick", "1"),
             bound("Stables", "AddSpeed", "MyStablesMenu", "OnAddParButtonClick", "2"),
             bound("Stables", "Home", "MyStablesMenu", "OnHomeButtonClick"),
             bound("Stables", "Earn", "MenuController", "OnEarnButtonClick"), label("Stamina"),
             label("Speed"), label("Tokens"), label("Name"), label("StaminaSteps"),
             label("SpeedSteps")});
        // The screens are children of Menu, which is what makes every Menu/... path above resolve.
        // `extra` lands right after the Menu object in the root list, hence its leading comma.
        return R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [1, 5, -20], "rotation": [10, 0, 0]},
            {"name": "Places", "children": [)" +
               placeObjects + R"(]},
            {"name": "Horses", "children": [)" +
               models + R"(]},
            {"name": "Menu", "components": [{"type": "MenuController", "fields": {
                "playerHorsePoints": [)" +
               placeRefs + R"(], "shopHorsePoints": [)" + shopRefs + R"(], "horseModels": [)" +
               modelRefs + R"(]}}],
             "children": [)" +
               beforeRace + "," + shop + "," + stables + "]}" + extra + "]}";
    }

    // Starts the game at the first scene, then loads `menu` (a scene text) and runs a frame.
    void start(const std::string& menu = menuText(8)) {
        // A failed ASSERT leaves only this function, not the test, and the pointers not yet set
        // stay null.
        scenes.write("menu", menu);
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        // Attached as soon as the world exists, so it is in place before the platform and both
        // scenes can log.
        capture = std::make_unique<engine::LogCapture>(world->log());
        engine::PlatformOptions options;
        options.storeFile = storeFile();
        platform = std::make_unique<engine::Platform>(*world, options);
        // Provided before the first scene loads, because that scene holds the ads component.
        world->provide<engine::AdNetwork>(ads);
        ASSERT_TRUE(world->loadSceneNow("first"));
        // Taken from the first scene and kept across the load of the menu, so it relies on that
        // object outlasting the change of scene.
        data = game::PlayerData::instance.get();
        ASSERT_NE(data, nullptr);
        frames();
        ASSERT_TRUE(world->loadSceneNow("menu"));
        frames();
        controller = world->findComponent<game::MenuController>();
        // The screens are still hidden here, yet a lookup by path reaches them. A menu text of a
        // test's own must keep all three under these names, with their components.
        screenObject = world->findObject("Menu/BeforeRace");
        screen = screenObject->find<game::BeforRaceMenu>();
        shop = world->findObject("Menu/Shop")->find<game::BuyHorseMenu>();
        stables = world->findObject("Menu/Stables")->find<game::MyStablesMenu>();
    }
    // Only horses `owned` (catalogue indices) are owned, then the screen is shown.
    void open(std::initializer_list<int> owned = {0}, const std::string& which = "BeforeRace") {
        // Ownership is settled first, so the screen's first frame already sees it.
        own(owned);
        show(which);
    }
    void own(std::initializer_list<int> owned) {
        // Clearing every horse first makes the list exact: own({0, 3}) leaves just those two
        // bought, and an empty list leaves none. Each index must lie within Horses.
        for (game::Horse& horse : data->Horses) horse.bought = false;
        for (int j : owned) data->Horses[static_cast<size_t>(j)].bought = true;
    }
    // Activates the screen and gives it one frame to react; it does not itself hide a screen shown
    // earlier.
    void show(const std::string& which = "BeforeRace") {
        world->findObject("Menu/" + which)->setActive(true);
        frames();
    }
    // Runs no frame, so a test steps on itself before checking what follows from hiding.
    void hide(const std::string& which) { world->findObject("Menu/" + which)->setActive(false); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    // Rounds to the nearest whole frame: 1.5 s gives 30 frames, 0.12 s gives 2, and anything
    // clearly under 0.025 s gives none.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // The primary pointer pressed at `from` and released at `to`, a frame each.
    void swipe(engine::Vec2 from, engine::Vec2 to) {
        // The press gets a frame of its own, so the game sees the pointer down at `from` before
        // the move and the release arrive together in the next.
        platform->input().pointerDown(0, from);
        frames();
        platform->input().pointerMove(0, to);
        platform->input().pointerUp(0, to);
        frames();
    }

    // Takes the child's name, not the component's field: "Tokens" reads the label that
    // UpperTokenText refers to.
    std::string text(const char* label, const std::string& which = "BeforeRace") const {
        return world->findObject("Menu/" + which + "/" + label)->find<engine::Label>()->text;
    }
    engine::Button& button(const char* name, const std::string& which = "BeforeRace") const {
        return *world->findObject("Menu/" + which + "/" + name)->find<engine::Button>();
    }
    // The value under `key` in the settings file, opened afresh.
    int32_t stored(const std::string& key) const {
        // A log of its own keeps this second opening's messages out of the world's log. The value
        // comes from the file, so it shows what was really saved, not what `data` holds in memory.
        engine::Log log;
        return engine::SettingsStore::open(storeFile(), log)->get(key);
    }
    engine::Transform& camera() const { return world->findObject("Camera")->transform(); }
    // Shared by the platform's options and stored(), so both work on one file.
    std::filesystem::path storeFile() const { return scenes.folder().path() / "settings.sqlite3"; }

    // Members are destroyed in reverse order, so the folder with the settings file and the
    // registry outlast the world and the platform.
    testing_support::TestScenes scenes;
    engine::ComponentRegistry registry;
    engine::ScriptedAdNetwork ads;  // outlives the world
    std::unique_ptr<engine::World> world;
    // Declared after the world, whose log it listens to, so that it is destroyed first.
    std::unique_ptr<engine::LogCapture> capture;
    std::unique_ptr<engine::Platform> platform;
    // This and the pointers below own nothing; start sets them once and nothing here looks them up
    // again.
    game::PlayerData* data = nullptr;
    game::MenuController* controller = nullptr;
    // The before-race screen's object; `screen` is the component on it.
    engine::SceneObject* screenObject = nullptr;
    game::BeforRaceMenu* screen = nullptr;
    game::BuyHorseMenu* shop = nullptr;
    game::MyStablesMenu* stables = nullptr;
};

}  // namespace menu_testing
