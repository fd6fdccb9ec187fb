// The player's settings through the shared panel, in the real scenes with a store on disk: each
// setting is stored under its own key, applied at once, read back after a restart, and a stored
// value out of its range is brought back into it. The pause panel opens the same panel, whose
// RESTART GAME starts the game over, and both panels fit the screen without overlaps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/GameComponents.h"
#include "game/race/CameraFollow.h"
#include "game/race/GameMenuController.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsPanel.h"
#include "tests/support/BoxesApart.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GameSettings;
using game::SettingsPanel;

constexpr float kFrame = 1.0f / 60.0f;

// The game started at its first scene and gone on to a race, over a store in a temp folder.
class Settings : public testing::Test {
protected:
    Settings() { start(); }

    void start() {
        engine::SessionOptions options;
        options.programFolder = HR_PROGRAM_FOLDER;
        options.registerComponents = game::registerGameComponents;
        options.logLevel = engine::LogLevel::Error;
        options.dataDir = folder.path();
        std::string error;
        session = engine::Session::open(options, error);
        ASSERT_NE(session, nullptr) << error;
        world = &session->world();
        ASSERT_TRUE(world->loadSceneNow(0));
        ASSERT_TRUE(world->loadSceneNow("game"));
        world->runFrame(kFrame);
    }
    void restart() {
        world->quit();
        session.reset();
        start();
    }
    // Writes `value` under `key` straight into the file, with the game closed.
    void storeBeforeStart(const std::string& key, int32_t value) {
        world->quit();
        session.reset();
        engine::Log log;
        auto store = engine::SettingsStore::open(folder.path() / engine::kSettingsFileName, log);
        store->set(key, value);
        ASSERT_TRUE(store->flush());
        store.reset();
        start();
    }

public:
    // What the table's cases look at.
    GameSettings& settings() const { return *GameSettings::instance.get(); }
    SettingsPanel& panel() const { return *SettingsPanel::shared(); }
    engine::AudioDevice& audio() const { return session->platform().audio(); }
    engine::SettingsStore& store() const { return session->platform().store(); }
    engine::InputState& input() const { return session->platform().input(); }
    game::GameMenuController& raceMenu() const {
        return *world->findObject("Race")->find<game::GameMenuController>();
    }
    std::string text(engine::Label* label) const { return label ? label->text : "(none)"; }

protected:
    testing_support::TempFolder folder{"hr-settings"};
    std::unique_ptr<engine::Session> session;

public:
    engine::World* world = nullptr;
};

struct SettingCase {
    const char* name;
    const char* key;
    std::function<void(SettingsPanel&)> change;  // what the player does on the panel
    int32_t storedValue;                         // the key's value after the change
    // What the change does to the game, at once and after a restart.
    std::function<void(const Settings&)> expectApplied;
    int32_t outOfRange;  // a stored value outside the setting's range
    int32_t broughtTo;   // and what it is read as
    std::function<int32_t(const GameSettings&)> value;
};

void PrintTo(const SettingCase& c, std::ostream* out) {
    *out << c.name;
}

class EachSetting : public Settings, public testing::WithParamInterface<SettingCase> {
public:
    void expectApplied() const { GetParam().expectApplied(*this); }
};

TEST_P(EachSetting, IsStoredAppliedAtOnceReadBackAfterARestartAndBroughtIntoRange) {
    const SettingCase& c = GetParam();
    ASSERT_NE(GameSettings::instance.get(), nullptr);
    ASSERT_FALSE(store().has(c.key)) << "a fresh game stores no settings";
    panel().Open();
    c.change(panel());
    expectApplied();
    panel().Close();  // BACK: written to disk
    EXPECT_EQ(store().get(c.key), c.storedValue);
    EXPECT_EQ(c.value(settings()), c.storedValue);

    restart();
    EXPECT_EQ(store().get(c.key), c.storedValue);
    EXPECT_EQ(c.value(settings()), c.storedValue);
    panel().Open();
    expectApplied();
    panel().Close();

    storeBeforeStart(c.key, c.outOfRange);
    EXPECT_EQ(c.value(settings()), c.broughtTo);
}

void expectCamera(const Settings& s, float distance, float height, int32_t id) {
    const game::GameMenuController& menu = s.raceMenu();
    ASSERT_NE(menu.cameraSettings, nullptr);
    EXPECT_FLOAT_EQ(menu.cameraSettings->distance, distance);
    EXPECT_FLOAT_EQ(menu.cameraSettings->height, height);
    EXPECT_EQ(menu.cameraPositionId, id);
}

const SettingCase kCases[] = {
    {"Sound", GameSettings::kSoundKey, [](SettingsPanel& p) { p.ToggleSound(); }, 0,
     [](const Settings& s) {
         EXPECT_TRUE(s.audio().muted());
         EXPECT_EQ(s.audio().heardVolume(), 0.0f);
         EXPECT_EQ(s.text(s.panel().SoundText), "SOUND: OFF");
     },
     7, 1, [](const GameSettings& g) { return g.soundOn() ? 1 : 0; }},
    {"Volume", GameSettings::kVolumeKey,
     // A press at 30 % of the slider's width.
     [](SettingsPanel& p) {
         p.VolumeSlider->dragTo(30.0f, engine::ScreenBox{{0, 0}, {100, 10}});
     },
     30,
     [](const Settings& s) {
         EXPECT_FLOAT_EQ(s.audio().masterVolume(), 0.3f);
         EXPECT_FLOAT_EQ(s.audio().heardVolume(), 0.3f);
         EXPECT_EQ(s.text(s.panel().VolumeText), "VOLUME 30%");
     },
     250, 100, [](const GameSettings& g) { return g.volume(); }},
    {"CameraView", GameSettings::kCameraViewKey,
     [](SettingsPanel& p) {
         p.NextCameraView();
         p.NextCameraView();
     },
     2,
     // The rider's view: in the running race at once, and from the start of the next.
     [](const Settings& s) {
         s.world->runFrame(kFrame);
         expectCamera(s, 0.0f, 2.5f, 2);
         EXPECT_EQ(s.raceMenu().camera_t->parent()->object().name(), "RiderView");
         EXPECT_EQ(s.text(s.panel().CameraText), "START VIEW: RIDER'S VIEW");
     },
     9, 0, [](const GameSettings& g) { return static_cast<int32_t>(g.cameraView()); }},
    {"Fullscreen", GameSettings::kFullscreenKey, [](SettingsPanel& p) { p.ToggleFullscreen(); }, 1,
     // Without a window only the choice itself; the window test sees the screen filled.
     [](const Settings& s) {
         EXPECT_TRUE(GameSettings::instance->fullscreen());
         EXPECT_EQ(s.text(s.panel().FullscreenText), "FULLSCREEN: ON");
     },
     5, 0, [](const GameSettings& g) { return g.fullscreen() ? 1 : 0; }},
    {"TrainGhost", GameSettings::kGhostKey, [](SettingsPanel& p) { p.ToggleGhost(); }, 0,
     [](const Settings& s) {
         EXPECT_FALSE(GameSettings::instance->ghostOn());
         EXPECT_EQ(s.text(s.panel().GhostText), "TRAIN GHOST: OFF");
     },
     3, 1, [](const GameSettings& g) { return g.ghostOn() ? 1 : 0; }},
    {"FrameRate", GameSettings::kFrameRateKey, [](SettingsPanel& p) { p.NextFrameRate(); }, 1,
     // The window's loop reads the pace from the clock, in menus and races alike.
     [](const Settings& s) {
         EXPECT_EQ(GameSettings::instance->frameRate(), 30);
         EXPECT_EQ(s.world->clock().framesPerSecond(), 30);
         EXPECT_EQ(s.text(s.panel().FrameRateText), "30 FPS");
     },
     2, 0, [](const GameSettings& g) { return g.frameRate() == 30 ? 1 : 0; }},
};

INSTANTIATE_TEST_SUITE_P(Settings, EachSetting, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SettingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Settings, AFreshGameHasSoundAtFullVolumeTheScenesOwnStartViewAndSixtyFrames) {
    EXPECT_TRUE(settings().soundOn());
    EXPECT_EQ(settings().volume(), GameSettings::kMaxVolume);
    EXPECT_FALSE(audio().muted());
    EXPECT_FLOAT_EQ(audio().heardVolume(), 1.0f);
    expectCamera(*this, 8.0f, 3.0f, 0);
    EXPECT_EQ(world->clock().framesPerSecond(), 60);
}

TEST_F(Settings, TheFrameRateCyclesBackToSixty) {
    panel().NextFrameRate();
    panel().NextFrameRate();
    EXPECT_EQ(world->clock().framesPerSecond(), 60);
    EXPECT_EQ(text(panel().FrameRateText), "60 FPS");
    EXPECT_EQ(store().get(GameSettings::kFrameRateKey), 0);
}

TEST_F(Settings, ThePausePanelOpensTheSharedPanelAndBackReturnsToIt) {
    game::GameMenuController& menu = raceMenu();
    menu.OnPauseButtonClick();
    engine::SceneObject* button = world->findObject("Canvas/PauseMenu/Settings");
    ASSERT_NE(button, nullptr);
    button->find<engine::Button>()->click();
    ASSERT_NE(panel().Panel, nullptr);
    EXPECT_TRUE(panel().Panel->activeInHierarchy());
    const engine::SceneObject* howToRide =
        world->findObject("Settings/SettingsCanvas/Card/HowToRide");
    ASSERT_NE(howToRide, nullptr);
    EXPECT_FALSE(howToRide->activeSelf()) << "the race has no tutorial to show";
    // The panel covers the pause panel: its buttons take no pointer while it shows.
    const engine::Vec2 resume =
        engine::screenBoxOf(*world->findObject("Canvas/PauseMenu/Resume"), {1280, 720}).center();
    input().setScreenSize({1280, 720});
    input().pointerDown(0, resume);
    input().pointerUp(0, resume);
    world->runFrame(kFrame);
    EXPECT_TRUE(menu.isPause);
    world->findObject("Settings/SettingsCanvas/Card/Back")->find<engine::Button>()->click();
    EXPECT_FALSE(panel().Panel->activeInHierarchy());
    EXPECT_TRUE(menu.PauseMenu->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0.0f) << "the race stays paused";
}

// RESTART GAME on the panel, here opened from the pause panel, closes the panel and starts the
// game over at the build's first scene, at full speed although the pause had stopped game time;
// that scene then hands over to the menu as at a start.
TEST_F(Settings, RestartOnThePanelStartsTheGameOverAtTheFirstScene) {
    raceMenu().OnPauseButtonClick();
    world->findObject("Canvas/PauseMenu/Settings")->find<engine::Button>()->click();
    engine::SceneObject* restart = world->findObject("Settings/SettingsCanvas/Card/Restart");
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->activeInHierarchy());
    restart->find<engine::Button>()->click();
    world->runFrame(kFrame);
    EXPECT_EQ(world->activeScene()->buildIndex(), 0) << world->activeScene()->name();
    EXPECT_FALSE(panel().Panel->activeInHierarchy());
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
    for (int i = 0; i < 600 && world->activeScene()->name() != "menu"; ++i) {
        world->runFrame(kFrame);
    }
    EXPECT_EQ(world->activeScene()->name(), "menu");
}

// Every part of the settings panel, and of the pause panel that opens it, on the screen and clear
// of the others.
TEST_F(Settings, BothPanelsFitTheScreenWithoutOverlaps) {
    raceMenu().OnPauseButtonClick();
    panel().Open();
    const struct {
        const char* parent;
        std::vector<const char*> parts;
    } panels[] = {
        {"Settings/SettingsCanvas/Card/",
         {"Title", "Sound", "VolumeText", "Volume", "Camera", "Fullscreen", "FrameRate", "Ghost",
          "Back", "HowToRide", "Restart", "About"}},
        {"Canvas/PauseMenu/", {"Title", "Resume", "Leave", "Settings"}},
    };
    for (const engine::Vec2 screen :
         {engine::Vec2{960, 540}, engine::Vec2{1280, 720}, engine::Vec2{2340, 1080},
          engine::Vec2{640, 480}, engine::Vec2{800, 600}, engine::Vec2{720, 1280},
          engine::Vec2{640, 900}}) {
        input().setScreenSize(screen);
        world->runFrame(kFrame);
        for (const auto& panelParts : panels) {
            std::vector<engine::ScreenBox> boxes;
            for (const char* name : panelParts.parts) {
                const std::string path = std::string(panelParts.parent) + name;
                const engine::SceneObject* part = world->findObject(path);
                ASSERT_NE(part, nullptr) << path;
                const engine::ScreenBox box = engine::screenBoxOf(*part, screen);
                EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen.x &&
                            box.max.y <= screen.y)
                    << path << " leaves the screen at " << screen.x << "x" << screen.y;
                boxes.push_back(box);
            }
            testing_support::expectApart(
                boxes,
                [&](size_t i) { return std::string(panelParts.parent) + panelParts.parts[i]; },
                " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        }
    }
}

TEST(SettingsAbout, TheLineNamesTheVersionAndTheCommitItWasBuiltFrom) {
    EXPECT_EQ(SettingsPanel::aboutLine("0.1.0", "50f65958d926"),
              "HORSE RACING 0.1.0 (commit 50f65958d926)");
    EXPECT_EQ(SettingsPanel::aboutLine("0.1.0", ""), "HORSE RACING 0.1.0");
    EXPECT_EQ(SettingsPanel::aboutLine("", ""), "HORSE RACING (no version)");
}

}  // namespace
