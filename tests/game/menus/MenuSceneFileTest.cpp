// The real menu scene as the program starts it: the first scene hands over to it by itself, its
// carousel has the places and the catalogue's models it promises, each place shows one horse at
// a time, the main menu's buttons switch screens, a button that does nothing says why, a press
// clicks while the sound is on, the settings show the tutorial again, the decorative horses
// gallop their course, and the race scene's ways out lead back to it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/app/LinkOpener.h"
#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "game/GameComponents.h"
#include "game/looks/HorseView.h"
#include "game/menus/MenuBotController.h"
#include "game/menus/MenuController.h"
#include "game/progress/PlayerData.h"
#include "game/race/NavMeshMover.h"
#include "game/settings/GameSettings.h"
#include "tests/support/FramesUntil.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCatalogue = 8;

class MenuSceneFile : public testing::Test {
protected:
    // `release`: the program's build settings as a release build has them.
    explicit MenuSceneFile(bool release = false) {
        engine::SessionOptions options;
        options.programFolder = HR_PROGRAM_FOLDER;
        options.build = engine::loadProgramBuildSettings(HR_PROGRAM_FOLDER).settings;
        EXPECT_TRUE(options.build);
        if (options.build && release) options.build->development = false;
        options.registerComponents = game::registerGameComponents;
        options.seed = 3;
        options.logLevel = engine::LogLevel::Warning;
        std::string error;
        session = engine::Session::open(options, error);
        EXPECT_NE(session, nullptr) << error;
        world = &session->world();
        world->provide<engine::AdNetwork>(ads);
    }
    // Starts at the build's first scene, as the program does, and runs until it has handed over.
    void start() {
        ASSERT_TRUE(world->loadSceneNow(0));
        for (int i = 0; i < 600 && world->activeScene()->buildIndex() == 0; ++i) {
            world->runFrame(kFrame);
        }
        ASSERT_EQ(world->activeScene()->name(), "menu");
        menu = world->findComponent<game::MenuController>();
        ASSERT_NE(menu, nullptr);
        world->runFrame(kFrame);  // the controller's first frame records the camera's pose
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) world->runFrame(kFrame);
    }
    void click(const char* path) {
        engine::SceneObject* object = world->findObject(path);
        ASSERT_NE(object, nullptr) << path;
        object->find<engine::Button>()->click();
        world->runFrame(kFrame);
    }
    bool shown(const char* path) const { return world->findObject(path)->activeInHierarchy(); }

    engine::ScriptedAdNetwork ads;  // outlives the session
    std::unique_ptr<engine::Session> session;
    engine::World* world = nullptr;
    game::MenuController* menu = nullptr;
};

TEST_F(MenuSceneFile, TheFirstSceneHandsOverToTheMenuWithItsPlacesAndTheCataloguesModels) {
    start();
    ASSERT_EQ(menu->playerHorsePoints.size(), 8u);
    ASSERT_EQ(menu->shopHorsePoints.size(), 7u);
    ASSERT_EQ(menu->horseModels.size(), static_cast<size_t>(kCatalogue));
    for (int i = 0; i < kCatalogue; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* model = menu->horseModels[static_cast<size_t>(i)];
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name(), "horse" + std::to_string(i));
        const auto* view = model->find<game::HorseView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->materialId, i) << "model i wears the coat of catalogue horse i";
    }
    for (const auto* place : menu->playerHorsePoints) EXPECT_NE(place, nullptr);
    for (const auto* place : menu->shopHorsePoints) EXPECT_NE(place, nullptr);
    EXPECT_FALSE(shown("Menu/BeforRaceMenu")) << "the before-race screen starts hidden";
    EXPECT_EQ(world->findObject("Menu/MainMenu/Purse/Gold")->find<engine::Label>()->text,
              std::to_string(game::PlayerData::instance->gold))
        << "the main menu shows the gold";
    EXPECT_TRUE(shown("TutorialPanel")) << "a new player is shown how to ride";
}

// From each place's viewing point the camera sees no other place's horse, even on the widest
// screen (20:9), so that a glide shows one horse at a time.
TEST_F(MenuSceneFile, EachViewingPointShowsOneHorseOnly) {
    start();
    const float halfHeight = std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 20.0f / 9.0f;
    for (const auto* places : {&menu->playerHorsePoints, &menu->shopHorsePoints}) {
        for (const engine::Transform* place : *places) {
            const engine::Vec3 eye = place->position() - place->forward() * 4.0f + engine::axes::up;
            for (const engine::Transform* other : *places) {
                if (other == place) continue;
                // Either end of the other horse, about 1.3 m each way from its middle.
                for (float along : {-1.3f, 1.3f}) {
                    const engine::Vec3 seen =
                        other->position() + engine::Vec3(along, 1.0f, 0.0f) - eye;
                    const float depth = glm::dot(seen, place->forward());
                    const float across = std::abs(glm::dot(seen, place->right()));
                    EXPECT_TRUE(depth <= 0.0f || across > depth * halfWidth)
                        << place->object().name() << " sees " << other->object().name();
                }
            }
        }
    }
}

// PLAY, SHOP and STABLES each open their carousel screen, whose camera glides to its first
// place; its HOME goes back to the main menu and the camera to its start.
TEST_F(MenuSceneFile, TheMainMenuOpensEachCarouselScreenAndHomeGoesBack) {
    start();
    click("TutorialPanel/CloseButton");
    EXPECT_FALSE(shown("TutorialPanel"));
    struct Screen {
        const char* button;
        const char* panel;
        std::vector<engine::Transform*> game::MenuController::*places;
    };
    for (const Screen& screen :
         {Screen{"Play", "BeforRaceMenu", &game::MenuController::playerHorsePoints},
          Screen{"Shop", "BuyHorseMenu", &game::MenuController::shopHorsePoints},
          Screen{"Stables", "MyStablesMenu", &game::MenuController::playerHorsePoints}}) {
        SCOPED_TRACE(screen.button);
        const std::string panel = std::string("Menu/") + screen.panel;
        EXPECT_FALSE(shown(panel.c_str())) << "hidden until opened";
        click((std::string("Menu/MainMenu/") + screen.button).c_str());
        EXPECT_TRUE(shown(panel.c_str()));
        EXPECT_FALSE(shown("Menu/MainMenu"));
        run(1.5f);
        engine::Transform& camera = world->findObject("Main Camera")->transform();
        const engine::Transform& place0 = *(menu->*screen.places)[0];
        const engine::Vec3 view = place0.position() - place0.forward() * 4.0f + engine::axes::up;
        EXPECT_LT(glm::distance(camera.position(), view), 0.01f) << "the camera at place 0";

        click((panel + "/Home").c_str());
        EXPECT_TRUE(shown("Menu/MainMenu"));
        EXPECT_FALSE(shown(panel.c_str()));
        run(1.5f);
        EXPECT_LT(glm::distance(camera.position(), menu->cameraStartPosition), 0.01f);
    }
}

// Each screen shows the purse its own way: the main menu and the before-race screen the gold and
// the tokens, the shop the gold only, each kept up to date every frame (an ad's reward shows at
// once); the stables the tokens only, written when they open and after an upgrade, never in
// between.
TEST_F(MenuSceneFile, EachScreenShowsItsOwnPurse) {
    start();
    click("TutorialPanel/CloseButton");
    game::PlayerData& data = *game::PlayerData::instance;
    const auto shownLabels = [&](const std::string& text) {
        int count = 0;
        world->forEachRoot([&](engine::SceneObject& root) {
            for (const engine::Label* label : root.findInDescendants<engine::Label>()) {
                count += label->text == text;
            }
        });
        return count;
    };
    struct Screen {
        const char* button;  // on the main menu; none for the main menu itself
        const char* panel;
        bool gold;
        bool tokens;
        bool tokensEveryFrame;
    };
    for (const Screen& screen : {Screen{nullptr, "MainMenu", true, true, true},
                                 Screen{"Play", "BeforRaceMenu", true, true, true},
                                 Screen{"Shop", "BuyHorseMenu", true, false, false},
                                 Screen{"Stables", "MyStablesMenu", false, true, false}}) {
        SCOPED_TRACE(screen.panel);
        data.gold = 123457;
        data.upperToken = 4321;
        if (screen.button) click((std::string("Menu/MainMenu/") + screen.button).c_str());
        run(0.1f);
        EXPECT_EQ(shownLabels("123457"), screen.gold ? 1 : 0);
        EXPECT_EQ(shownLabels("4321"), screen.tokens ? 1 : 0);
        data.gold = 123527;
        data.upperToken = 4330;
        run(0.1f);
        EXPECT_EQ(shownLabels("123527"), screen.gold ? 1 : 0) << "the gold every frame";
        EXPECT_EQ(shownLabels("4330"), screen.tokensEveryFrame ? 1 : 0);
        if (screen.tokens && !screen.tokensEveryFrame) {
            EXPECT_EQ(shownLabels("4321"), 1) << "the tokens as the screen opened";
            click("Menu/MyStablesMenu/Upgrade/Stamina");
            EXPECT_EQ(shownLabels("4329"), 1) << "one token spent on an upgrade";
        }
        if (screen.button) click((std::string("Menu/") + screen.panel + "/Home").c_str());
    }
}

// The shop's BUY greyed for want of gold, the stables' upgrades without a token and an empty
// place before the race each say what would make them work; where they work, nothing is said.
TEST_F(MenuSceneFile, WhereAButtonDoesNothingTheScreenSaysWhy) {
    start();
    click("TutorialPanel/CloseButton");
    game::PlayerData& data = *game::PlayerData::instance;
    const auto said = [&](const std::string& path) {
        const engine::SceneObject* object = world->findObject(path);
        if (!object) return std::string("(no ") + path + ")";
        return object->activeInHierarchy() ? object->find<engine::Label>()->text : std::string();
    };
    constexpr const char* kNeed = "Menu/BuyHorseMenu/Buy/Need";
    constexpr const char* kTokenHint = "Menu/MyStablesMenu/Upgrade/TokenHint";
    constexpr const char* kEmptyPlace = "Menu/BeforRaceMenu/Card/EmptyPlace";
    const struct {
        const char* name;
        const char* button;  // on the main menu
        const char* panel;
        int32_t gold;
        int32_t tokens;
        int stepsRight;
        const char* label;
        const char* says;
    } cases[] = {
        {"gold short of BRANDY's 300", "Shop", "BuyHorseMenu", 50, 0, 0, kNeed, "NEED 250 MORE"},
        {"no gold at all", "Shop", "BuyHorseMenu", 0, 0, 0, kNeed, "NEED 300 MORE"},
        {"gold that just covers the price", "Shop", "BuyHorseMenu", 300, 0, 0, kNeed, ""},
        {"the next horse, ONYX at 1700", "Shop", "BuyHorseMenu", 300, 0, 1, kNeed,
         "NEED 1400 MORE"},
        {"no token", "Stables", "MyStablesMenu", 0, 0, 0, kTokenHint,
         "WIN A TRAIN RACE FOR A TOKEN"},
        {"a token", "Stables", "MyStablesMenu", 0, 1, 0, kTokenHint, ""},
        {"the player's own horse", "Play", "BeforRaceMenu", 0, 0, 0, kEmptyPlace, ""},
        {"an empty place", "Play", "BeforRaceMenu", 0, 0, 1, kEmptyPlace, "BUY HORSES IN THE SHOP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.gold = c.gold;
        data.upperToken = c.tokens;
        click((std::string("Menu/MainMenu/") + c.button).c_str());
        for (int i = 0; i < c.stepsRight; ++i) {
            click((std::string("Menu/") + c.panel + "/Right").c_str());
        }
        EXPECT_EQ(said(c.label), c.says);
        click((std::string("Menu/") + c.panel + "/Home").c_str());
    }
    // The shortfall follows the gold while the shop stays open, as the gold label does.
    data.gold = 50;
    click("Menu/MainMenu/Shop");
    data.gold = 120;
    run(0.1f);
    EXPECT_EQ(said(kNeed), "NEED 180 MORE");
}

class ReleaseMenuSceneFile : public MenuSceneFile {
protected:
    ReleaseMenuSceneFile() : MenuSceneFile(true) {}
};

// The main menu's EARN looks and acts unavailable until the ads have a rewarded video ready; a
// development build, which grants the reward without one, has it ready at once.
TEST_F(MenuSceneFile, TheMainMenusEarnIsReadyAtOnceInADevelopmentBuild) {
    start();
    click("TutorialPanel/CloseButton");
    EXPECT_TRUE(world->findObject("Menu/MainMenu/Earn")->find<engine::Button>()->interactable);
}

TEST_F(ReleaseMenuSceneFile, TheMainMenusEarnIsGreyedUntilAVideoIsReady) {
    start();
    click("TutorialPanel/CloseButton");
    const engine::Button& earn = *world->findObject("Menu/MainMenu/Earn")->find<engine::Button>();
    const engine::Label& note =
        *world->findObject("Menu/MainMenu/Earn/Note")->find<engine::Label>();
    EXPECT_FALSE(earn.interactable);
    EXPECT_EQ(note.text, "no video ready yet");
    ads.finishInitialising();
    run(0.1f);
    ASSERT_TRUE(ads.finishLoad(engine::AdKind::Rewarded, world->build().rewardedAdUnitId));
    run(0.1f);
    EXPECT_TRUE(earn.interactable);
    EXPECT_EQ(note.text, "watch a short video");
}

// A real press (a pointer going down on a button) clicks through the settings' sound, and stays
// quiet with the sound off.
TEST_F(MenuSceneFile, APressedButtonClicksOnlyWithTheSoundOn) {
    start();
    click("TutorialPanel/CloseButton");
    // The settings' object plays the clicks, through a source made at the first press.
    const auto clicking = [&] {
        const auto* source = world->findObject("Settings")->find<engine::AudioSource>();
        return source && source->isPlaying();
    };
    engine::InputState& input = session->platform().input();
    const engine::Vec2 screen{1280, 720};
    input.setScreenSize(screen);
    const engine::Vec2 shop =
        engine::screenBoxOf(*world->findObject("Menu/MainMenu/Shop"), screen).center();
    for (const bool soundOn : {true, false, true}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        game::GameSettings::instance->setSoundOn(soundOn);
        run(0.2f);  // the last click has died away
        ASSERT_FALSE(clicking());
        input.pointerDown(0, shop);
        world->runFrame(kFrame);
        EXPECT_EQ(clicking(), soundOn);
        input.pointerUp(0, {1, 1});  // let go elsewhere: a press, not a click
        world->runFrame(kFrame);
    }
    EXPECT_TRUE(shown("Menu/MainMenu"));
}

// HOW TO RIDE in the settings shows the tutorial panel again, paused as on the first launch;
// LET'S RIDE closes it as then.
TEST_F(MenuSceneFile, HowToRideShowsTheTutorialAgainAndLetsRideClosesIt) {
    start();
    click("TutorialPanel/CloseButton");
    ASSERT_FALSE(shown("TutorialPanel"));
    click("Menu/MainMenu/Settings");
    ASSERT_NE(world->findObject("Settings/SettingsCanvas/Card/HowToRide"), nullptr);
    ASSERT_TRUE(shown("Settings/SettingsCanvas/Card/HowToRide"));
    click("Settings/SettingsCanvas/Card/HowToRide");
    EXPECT_FALSE(shown("Settings/SettingsCanvas"));
    EXPECT_TRUE(shown("TutorialPanel"));
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    click("TutorialPanel/CloseButton");
    EXPECT_FALSE(shown("TutorialPanel"));
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_TRUE(game::PlayerData::instance->tutorialShow);
    EXPECT_TRUE(shown("Menu/MainMenu"));
}

// The promotion buttons open the publisher's pages and this game's store page; a headless world
// records what a window would open.
TEST_F(MenuSceneFile, ThePromotionButtonsOpenTheirAddresses) {
    start();
    click("TutorialPanel/CloseButton");
    const engine::RecordedLinkOpener& links = *session->platform().recordedLinks();
    const std::string package = world->build().packageId;
    const std::pair<const char*, std::string> buttons[] = {
        {"Rate", "details?id=" + package},
        {"MoreGames", "search?q=pub:"},
        {"Privacy", "/privacy/"},
        {"ShareFacebook", "details?id=" + package},
        {"ShareVk", "details?id=" + package},
    };
    for (const auto& [button, part] : buttons) {
        SCOPED_TRACE(button);
        const size_t before = links.opened().size();
        click((std::string("Menu/MainMenu/Promotion/") + button).c_str());
        ASSERT_EQ(links.opened().size(), before + 1);
        EXPECT_NE(links.opened().back().find(part), std::string::npos) << links.opened().back();
    }
}

// The banner over the promotion buttons comes from the list the game ships; a tap opens its game's
// store page and hides the banner.
TEST_F(MenuSceneFile, TheCrossPromotionBannerShowsTheShippedGameAndOpensItsPage) {
    engine::LogCapture capture(world->log());
    start();
    click("TutorialPanel/CloseButton");
    const auto* canvas =
        world->findObject("Menu/MainMenu/CrossPromoBanner")->find<engine::Canvas>();
    // The list and the picture come on the download thread: wait for them on the real clock.
    ASSERT_TRUE(testing_support::runFramesUntil(*world, kFrame, [canvas] {
        return canvas->isActiveAndEnabled();
    })) << "the banner is up";
    ASSERT_TRUE(shown("Menu/MainMenu/CrossPromoBanner/Banner"));
    const engine::RecordedLinkOpener& links = *session->platform().recordedLinks();
    const size_t before = links.opened().size();
    click("Menu/MainMenu/CrossPromoBanner/Banner");
    ASSERT_EQ(links.opened().size(), before + 1);
    EXPECT_NE(links.opened().back().find("details?id=com.tessaly.horsefarm"), std::string::npos)
        << links.opened().back();
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Info, "OPEN market://details?id=com.tessaly.horsefarm"));
    EXPECT_FALSE(canvas->isActiveAndEnabled()) << "a tapped banner hides";
}

TEST_F(MenuSceneFile, TheDecorativeHorsesGallopTheirCourseOnTheNavigationMesh) {
    start();
    click("TutorialPanel/CloseButton");  // the tutorial holds the game still
    const auto* bots = world->findComponent<game::MenuBotController>();
    ASSERT_NE(bots, nullptr);
    ASSERT_FALSE(bots->movers.empty());
    std::vector<engine::Vec3> before;
    for (const game::NavMeshMover* mover : bots->movers) {
        before.push_back(mover->object().transform().position());
    }
    run(6.0f);
    for (size_t i = 0; i < bots->movers.size(); ++i) {
        const engine::SceneObject& horse = bots->movers[i]->object();
        SCOPED_TRACE(horse.name());
        EXPECT_TRUE(horse.find<engine::NavAgent>()->isOnMesh());
        EXPECT_GT(glm::distance(horse.transform().position(), before[i]), 25.0f) << "galloping";
    }
}

TEST(RaceSceneExits, ContinueAndLeaveRaceNameTheMenuSceneAndRaceAgainTheRaceScene) {
    std::ifstream in(std::string(HR_PROGRAM_FOLDER) + "/scenes/game.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::multiset<std::string> exits;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("action", "") == "LoadScene") exits.insert(node.value("argument", ""));
            for (const auto& [key, value] : node.items()) visit(value);
        } else if (node.is_array()) {
            for (const auto& value : node) visit(value);
        }
    };
    visit(scene);
    EXPECT_EQ(exits, (std::multiset<std::string>{"game", "menu", "menu"}))
        << "CONTINUE and LEAVE RACE to the menu, RACE AGAIN to the race";
}

}  // namespace
