// The race screen's menu in the real race scene: the camera views, the fade-in and its repeat,
// the pause button during the fade and the countdown, and leaving the race from the paused and
// finished states.

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/core/ActionBinding.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "game/progress/PlayerData.h"
#include "game/race/CameraFollow.h"
#include "game/race/GameMenuController.h"
#include "game/race/RaceController.h"
#include "tests/game/race/RaceScene.h"

namespace {

using game::RaceType;

constexpr float kFrame = 1.0f / 60.0f;

class RaceMenu : public testing_support::RaceScene {
protected:
    game::GameMenuController& menu() const {
        return *world->findObject("Race")->find<game::GameMenuController>();
    }
    engine::Transform& camera() const { return *menu().camera_t; }
    engine::Transform& horse() const { return *menu().cameraSettings->target; }
    float fadeAlpha() const { return menu().canvasToDownAlpha->alpha; }
    // From an opaque layer: half a second, then 0.05 less every 0.1 s of game time.
    void expectAFadeFromOpaque() {
        run(0.45f);
        EXPECT_FLOAT_EQ(fadeAlpha(), 1.0f);
        run(0.6f);  // 1.05 s: five steps of 0.05
        EXPECT_NEAR(fadeAlpha(), 0.75f, 0.051f);
        const float paused = fadeAlpha();
        menu().OnPauseButtonClick();
        run(2.0f);
        EXPECT_FLOAT_EQ(fadeAlpha(), paused);
        menu().OnPauseButtonClick();
        run(1.3f);  // 2.35 s of game time
        EXPECT_GT(fadeAlpha(), 0.0f);
        run(0.3f);
        EXPECT_LE(fadeAlpha(), 1e-4f);
    }
    // Where the camera belongs after a physics step: behind and above the horse.
    engine::Vec3 expectedCamera(float distance, float height) const {
        return horse().position() - horse().forward() * distance + engine::axes::up * height;
    }
};

TEST_F(RaceMenu, TheCameraButtonCyclesFarChaseRiderViewNearChase) {
    start(0, RaceType::Race);
    run(0.5f);
    EXPECT_EQ(camera().parent(), &horse()) << "the camera hangs on the player's horse";
    game::CameraFollow& follow = *menu().cameraSettings;
    EXPECT_FLOAT_EQ(follow.distance, 8.0f);  // the scene's start view
    EXPECT_FLOAT_EQ(follow.height, 3.0f);

    const struct {
        float distance;
        float height;
        bool jockeyShown;
        const char* hangsOn;
    } presses[] = {{3.0f, 2.5f, true, "horse0"},
                   {0.0f, 2.5f, false, "RiderView"},
                   {1.0f, 2.0f, true, "horse0"},
                   {3.0f, 2.5f, true, "horse0"}};
    for (size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        menu().OnCameraButtonClick();
        EXPECT_EQ(menu().cameraPositionId, static_cast<int>((i + 1) % 3));
        EXPECT_FLOAT_EQ(follow.distance, presses[i].distance);
        EXPECT_FLOAT_EQ(follow.height, presses[i].height);
        ASSERT_NE(menu().jokeyGO, nullptr);
        EXPECT_EQ(menu().jokeyGO->name(), "Jockey");
        EXPECT_EQ(menu().jokeyGO->activeSelf(), presses[i].jockeyShown);
        EXPECT_EQ(camera().parent()->object().name(), presses[i].hangsOn);
        run(0.1f);
        EXPECT_LT(glm::distance(camera().position(),
                                expectedCamera(presses[i].distance, presses[i].height)),
                  0.05f);
    }
}

TEST_F(RaceMenu, InTheRiderViewTheCameraTurnsWithTheRiderViewAboveTheHorse) {
    start(0, RaceType::Race);
    run(0.2f);
    menu().OnCameraButtonClick();
    menu().OnCameraButtonClick();
    run(0.1f);
    ASSERT_NE(menu().Cam3Transform, nullptr);
    EXPECT_EQ(camera().parent(), menu().Cam3Transform);
    EXPECT_TRUE(camera().object().activeInHierarchy()) << "hiding the jockey keeps the camera";
    const engine::Vec3 offset = camera().position() - horse().position();
    EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(offset.y, 2.5f, 1e-3f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-3f);
    // Turning the rider's view turns the camera, the horse staying as it is.
    const engine::Quat before = camera().rotation();
    menu().Cam3Transform->setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    EXPECT_GT(glm::degrees(glm::angle(camera().rotation() * glm::inverse(before))), 20.0f);
}

TEST_F(RaceMenu, ACameraPressWhilePausedChangesTheViewAndThePositionFollowsAfterThePause) {
    start(0, RaceType::Race);
    run(0.2f);
    menu().OnPauseButtonClick();
    const engine::Vec3 held = camera().position();
    menu().OnCameraButtonClick();
    EXPECT_FLOAT_EQ(menu().cameraSettings->distance, 3.0f);
    run(0.5f);
    EXPECT_LT(glm::distance(camera().position(), held), 1e-4f) << "no physics step while paused";
    menu().OnPauseButtonClick();
    run(0.05f);
    EXPECT_LT(glm::distance(camera().position(), expectedCamera(3.0f, 2.5f)), 0.05f);
}

TEST_F(RaceMenu, TheFadeWaitsHalfASecondThenClearsInTwentyStepsAndStopsWhilePaused) {
    start(0, RaceType::Race);
    expectAFadeFromOpaque();
}

TEST_F(RaceMenu, DownAlphaRunsTheFadeOnceMore) {
    start(0, RaceType::Race);
    run(3.0f);
    ASSERT_LE(fadeAlpha(), 1e-4f);
    menu().canvasToDownAlpha->alpha = 1.0f;
    // Bound to no button: run as a scene binding would run it.
    const auto* type = world->registry().find(std::type_index(typeid(game::GameMenuController)));
    ASSERT_NE(type, nullptr);
    const auto* downAlpha = type->findAction("DownAlpha");
    ASSERT_NE(downAlpha, nullptr);
    engine::ActionBinding(menu(), *downAlpha, {}).invoke();
    expectAFadeFromOpaque();
}

TEST_F(RaceMenu, PausingDuringTheCountdownHoldsTheCountAndTheHorses) {
    game::RaceController& controller = start(0, RaceType::Race);
    run(0.3f);
    const std::string count = controller.TimerText->text;
    const engine::Vec3 rival = controller.horses[1]->transform().position();
    menu().OnPauseButtonClick();
    EXPECT_TRUE(menu().PauseMenu->activeSelf());
    run(5.0f);
    EXPECT_EQ(controller.TimerText->text, count);
    EXPECT_EQ(controller.horses[1]->transform().position(), rival);
    menu().OnPauseButtonClick();
    EXPECT_FALSE(menu().PauseMenu->activeSelf());
    run(5.0f);
    EXPECT_GT(glm::distance(controller.horses[1]->transform().position(), rival), 1.0f);
}

TEST_F(RaceMenu, GoingToTheBackgroundPausesARunningRaceAndLeavesAPausedOrFinishedOne) {
    start(0, RaceType::Race);
    run(4.0f);
    world->deliverFocusLost();
    EXPECT_TRUE(menu().isPause);
    EXPECT_TRUE(menu().PauseMenu->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    world->deliverFocusLost();  // still paused, not toggled back
    EXPECT_TRUE(menu().isPause);
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    menu().OnPauseButtonClick();
    finishIn(1);
    world->deliverFocusLost();
    EXPECT_TRUE(menu().EndRaceMenu->activeSelf());
    EXPECT_FALSE(menu().PauseMenu->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
}

TEST_F(RaceMenu, TheRaceScreenFitsEveryPhoneShapeWithoutOverlaps) {
    start(0, RaceType::Race);
    const char* widgets[] = {"PlacePanel",      "LapPanel",        "ProgressPanel",
                             "GaugePanel",      "Controls/Left",   "Controls/Right",
                             "Controls/Slower", "Controls/Faster", "PauseButton",
                             "CameraButton",    "TimerText"};
    const engine::Vec2 screens[] = {{1920, 1080}, {2160, 1080}, {2400, 1080}, {1280, 720}};
    for (const engine::Vec2 screen : screens) {
        std::vector<engine::ScreenBox> boxes;
        for (const char* name : widgets) {
            const engine::SceneObject* widget = world->findObject(std::string("Canvas/") + name);
            ASSERT_NE(widget, nullptr) << name;
            const engine::ScreenBox box = engine::screenBoxOf(*widget, screen);
            EXPECT_GE(box.min.x, 0.0f) << name << " at " << screen.x << "x" << screen.y;
            EXPECT_GE(box.min.y, 0.0f) << name << " at " << screen.x << "x" << screen.y;
            EXPECT_LE(box.max.x, screen.x) << name << " at " << screen.x << "x" << screen.y;
            EXPECT_LE(box.max.y, screen.y) << name << " at " << screen.x << "x" << screen.y;
            boxes.push_back(box);
        }
        for (size_t a = 0; a < boxes.size(); ++a) {
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const bool apart =
                    boxes[a].max.x <= boxes[b].min.x || boxes[b].max.x <= boxes[a].min.x ||
                    boxes[a].max.y <= boxes[b].min.y || boxes[b].max.y <= boxes[a].min.y;
                EXPECT_TRUE(apart) << widgets[a] << " overlaps " << widgets[b] << " at " << screen.x
                                   << "x" << screen.y;
            }
        }
    }
}

TEST_F(RaceMenu, ThePanelsPartsStayInsideThemWithoutOverlaps) {
    start(0, RaceType::Race);
    const struct {
        const char* panel;
        std::vector<std::string> parts;  // inside the panel, none over another
    } groups[] = {
        {"ProgressPanel",
         {"Progress0/Marker", "Progress0/You", "Progress1", "Progress2", "Progress3", "Progress4",
          "Progress5", "Progress6", "Progress7"}},
        // The marker in the bar's margin; YOU over the bar's far end, which fills last.
        {"ProgressPanel", {"Progress0", "Progress0/Marker"}},
        {"TimerText", {"TimerText/WrongWay"}},
        {"EndRaceMenu/Card",
         {"EndRaceMenu/FinishCaption", "EndRaceMenu/PlaceText",  "EndRaceMenu/PlaceLine",
          "EndRaceMenu/TimeLine",      "EndRaceMenu/GoldImage",  "EndRaceMenu/GoldImage/Unit",
          "EndRaceMenu/RewardPlus",    "EndRaceMenu/RewardText", "EndRaceMenu/Continue",
          "EndRaceMenu/OrderSilk0",    "EndRaceMenu/OrderName0", "EndRaceMenu/OrderSilk1",
          "EndRaceMenu/OrderName1",    "EndRaceMenu/OrderSilk2", "EndRaceMenu/OrderName2",
          "EndRaceMenu/OrderSilk3",    "EndRaceMenu/OrderName3", "EndRaceMenu/OrderSilk4",
          "EndRaceMenu/OrderName4",    "EndRaceMenu/OrderSilk5", "EndRaceMenu/OrderName5",
          "EndRaceMenu/OrderSilk6",    "EndRaceMenu/OrderName6", "EndRaceMenu/OrderSilk7",
          "EndRaceMenu/OrderName7"}},
        // A training ride's token in the gold's place.
        {"EndRaceMenu/Card",
         {"EndRaceMenu/CoinImage", "EndRaceMenu/CoinImage/Unit", "EndRaceMenu/RewardPlus",
          "EndRaceMenu/PlaceLine"}},
    };
    for (const engine::Vec2 screen : {engine::Vec2(1280, 720), engine::Vec2(960, 540)}) {
        const std::string at = " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                               std::to_string(static_cast<int>(screen.y));
        auto boxOf = [&](const std::string& name) {
            const engine::SceneObject* widget = world->findObject("Canvas/" + name);
            EXPECT_NE(widget, nullptr) << name;
            return widget ? engine::screenBoxOf(*widget, screen) : engine::ScreenBox{};
        };
        for (const auto& group : groups) {
            const engine::ScreenBox panel = boxOf(group.panel);
            std::vector<engine::ScreenBox> boxes;
            for (const std::string& part : group.parts) {
                const engine::ScreenBox box = boxOf(part);
                EXPECT_TRUE(panel.contains(box.min) && panel.contains(box.max))
                    << part << " leaves " << group.panel << at;
                boxes.push_back(box);
            }
            for (size_t a = 0; a < boxes.size(); ++a) {
                for (size_t b = a + 1; b < boxes.size(); ++b) {
                    const bool apart =
                        boxes[a].max.x <= boxes[b].min.x || boxes[b].max.x <= boxes[a].min.x ||
                        boxes[a].max.y <= boxes[b].min.y || boxes[b].max.y <= boxes[a].min.y;
                    EXPECT_TRUE(apart) << group.parts[a] << " overlaps " << group.parts[b] << at;
                }
            }
        }
    }
}

TEST_F(RaceMenu, LeavingFromThePausedOrFinishedRaceGoesThroughLoadingAtFullSpeed) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "paused");
        start(0, RaceType::Race);
        run(0.2f);
        if (finished) {
            finishIn(1);
        } else {
            menu().OnPauseButtonClick();
        }
        ASSERT_EQ(world->clock().timeScale(), 0.0f);
        menu().LoadScene("game");
        EXPECT_EQ(world->clock().timeScale(), 1.0f);
        EXPECT_EQ(data->loadSceneName, "game");
        world->runFrame(kFrame);
        EXPECT_NE(world->findObject("Loader"), nullptr) << "the loading scene comes first";
        for (int i = 0; i < 120 && !world->findObject("Race"); ++i) world->runFrame(kFrame);
        ASSERT_NE(world->findObject("Race"), nullptr) << "then the scene asked for";
        EXPECT_FALSE(menu().isPause);
        EXPECT_EQ(menu().cameraPositionId, 0);
    }
}

}  // namespace
