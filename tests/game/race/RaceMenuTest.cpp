// The race screen's menu in the real race scene: the camera views, the fade-in and its repeat,
// the pause button during the fade and the countdown, leaving the race from the paused and
// finished states, the screen's layout at every window shape (the wrong-way warning clear of the
// pause panel's title), and how held buttons look.

#include <gtest/gtest.h>

#include <filesystem>
#include <typeindex>

#include "engine/app/Platform.h"
#include "engine/core/ActionBinding.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HeldLook.h"
#include "engine/ui/Label.h"
#include "engine/ui/NarrowLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiFont.h"
#include "game/autopilot/Autopilot.h"
#include "game/progress/PlayerData.h"
#include "game/race/CameraFollow.h"
#include "game/race/GameMenuController.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceController.h"
#include "tests/game/race/RaceScene.h"
#include "tests/support/BoxesApart.h"
#include "tests/support/ScreenLayout.h"

namespace {

using game::RaceType;

// One frame at 60 per second, for the tests that count frames themselves instead of calling run().
constexpr float kFrame = 1.0f / 60.0f;

class RaceMenu : public testing_support::RaceScene {
protected:
    // Looked up at each call and not kept: several tests start a second scene, which brings a new
    // controller, and a stored pointer would still mean the old one.
    game::GameMenuController& menu() const {
        return *world->findObject("Race")->find<game::GameMenuController>();
    }
    engine::Transform& camera() const { return *menu().camera_t; }
    // The camera's target is the player's horse, so the camera tests need no index into the race's
    // horses.
    engine::Transform& horse() const { return *menu().cameraSettings->target; }
    float fadeAlpha() const { return menu().canvasToDownAlpha->alpha; }
    // From an opaque layer: half a second, then 0.05 less every 0.1 s of game time.
    void expectAFadeFromOpaque() {
        // Still inside the first half second, in which the layer must not have changed at all.
        run(0.45f);
        EXPECT_FLOAT_EQ(fadeAlpha(), 1.0f);
        run(0.6f);  // 1.05 s: five steps of 0.05
        // 1 - 5 × 0.05 = 0.75. The tolerance is just over one step, because the frame in which a
        // step falls can shift.
        EXPECT_NEAR(fadeAlpha(), 0.75f, 0.051f);
        const float paused = fadeAlpha();
        menu().OnPauseButtonClick();
        // Two seconds of frames with time stopped: a fade that ran on real time would lose about
        // 0.95 here, its remaining steps.
        run(2.0f);
        EXPECT_FLOAT_EQ(fadeAlpha(), paused);
        menu().OnPauseButtonClick();
        // Eighteen or nineteen of the twenty steps are done by then, so a little of the layer must
        // be left.
        run(1.3f);  // 2.35 s of game time
        EXPECT_GT(fadeAlpha(), 0.0f);
        run(0.3f);
        // Compared with a small bound and not with zero, as 0.05 has no exact float value and
        // twenty subtractions leave a remainder.
        EXPECT_LE(fadeAlpha(), 1e-4f);
    }
    // Where the camera belongs after a physics step: behind and above the horse.
    engine::Vec3 expectedCamera(float distance, float height) const {
        // The height goes along the world's up axis and the distance along the horse's own
        // direction. With distance 3 and height 2.5 the camera stands 3 units behind the horse and
        // 2.5 above it.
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

    // What each press in turn must lead to. The scene's start view of 8 and 3 is not among them,
    // and the fourth press gives the first view again, so the cycle has three views.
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
        // The id runs 1, 2, 0, 1 over the four presses: it starts at 0 and wraps after 2.
        EXPECT_EQ(menu().cameraPositionId, static_cast<int>((i + 1) % 3));
        EXPECT_FLOAT_EQ(follow.distance, presses[i].distance);
        EXPECT_FLOAT_EQ(follow.height, presses[i].height);
        ASSERT_NE(menu().jokeyGO, nullptr);
        EXPECT_EQ(menu().jokeyGO->name(), "Jockey");
        // The jockey is hidden only in the rider's view, where the camera would otherwise sit
        // among the parts of its model.
        EXPECT_EQ(menu().jokeyGO->activeSelf(), presses[i].jockeyShown);
        EXPECT_EQ(camera().parent()->object().name(), presses[i].hangsOn);
        // The camera is placed by a physics step, so its position can be compared only after some
        // time has run.
        run(0.1f);
        EXPECT_LT(glm::distance(camera().position(),
                                expectedCamera(presses[i].distance, presses[i].height)),
                  0.05f);
    }
}

TEST_F(RaceMenu, InTheRiderViewTheCameraTurnsWithTheRiderViewAboveTheHorse) {
    start(0, RaceType::Race);
    run(0.2f);
    // Two presses from the start view reach the rider's view, the one with distance 0.
    menu().OnCameraButtonClick();
    menu().OnCameraButtonClick();
    run(0.1f);
    ASSERT_NE(menu().Cam3Transform, nullptr);
    EXPECT_EQ(camera().parent(), menu().Cam3Transform);
    // Were the camera a child of the jockey, hiding the jockey would switch it off as well.
    EXPECT_TRUE(camera().object().activeInHierarchy()) << "hiding the jockey keeps the camera";
    const engine::Vec3 offset = camera().position() - horse().position();
    EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
    // Distance 0 and height 2.5 leave only the vertical part, straight above the horse's origin.
    EXPECT_NEAR(offset.y, 2.5f, 1e-3f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-3f);
    // Turning the rider's view turns the camera, the horse staying as it is.
    const engine::Quat before = camera().rotation();
    menu().Cam3Transform->setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    // No frame is run in between: the turn must reach the camera through its parent alone. Of the
    // 30 degrees more than 20 must arrive, measured as the angle between the two rotations.
    EXPECT_GT(glm::degrees(glm::angle(camera().rotation() * glm::inverse(before))), 20.0f);
}

TEST_F(RaceMenu, ACameraPressWhilePausedChangesTheViewAndThePositionFollowsAfterThePause) {
    start(0, RaceType::Race);
    run(0.2f);
    menu().OnPauseButtonClick();
    const engine::Vec3 held = camera().position();
    menu().OnCameraButtonClick();
    // The chosen view changes at once even while paused; only the camera's movement has to wait
    // for physics.
    EXPECT_FLOAT_EQ(menu().cameraSettings->distance, 3.0f);
    run(0.5f);
    EXPECT_LT(glm::distance(camera().position(), held), 1e-4f) << "no physics step while paused";
    menu().OnPauseButtonClick();
    // A few hundredths of a second are enough for a physics step, which puts the camera straight
    // at its new place.
    run(0.05f);
    EXPECT_LT(glm::distance(camera().position(), expectedCamera(3.0f, 2.5f)), 0.05f);
}

TEST_F(RaceMenu, TheFadeWaitsHalfASecondThenClearsInTwentyStepsAndStopsWhilePaused) {
    // start() runs a first frame and the layer is opaque from the beginning, so the fade's timing
    // counts from here.
    start(0, RaceType::Race);
    expectAFadeFromOpaque();
}

TEST_F(RaceMenu, TheFirstFrameShowsTheLabelsAsTheyStandAndTheHorseUnderALightFade) {
    // Both kinds are started one after the other in the same world, so the second pass also shows
    // that nothing is left over from the first.
    for (const RaceType type : {RaceType::Train, RaceType::Race}) {
        SCOPED_TRACE(type == RaceType::Train ? "train" : "race");
        game::RaceController& controller = start(0, type);  // one frame, no physics step yet
        const std::string place = controller.checkpointsController->PlaceText->text;
        // Only the part from the slash on is compared, "/1" or "/8"; the place before it depends
        // on where the horses stand.
        EXPECT_EQ(place.substr(place.find('/')), type == RaceType::Train ? "/1" : "/8");
        EXPECT_NE(place.front(), '0') << "a place, not the empty table's 0";
        EXPECT_EQ(controller.checkpointsController->LapText->text, "1/3");
        EXPECT_LT(glm::distance(camera().position(), expectedCamera(8.0f, 3.0f)), 1e-3f)
            << "the camera behind the horse, not where the scene put it";
        EXPECT_FLOAT_EQ(fadeAlpha(), 1.0f);
        const auto* veil = menu().canvasToDownAlpha->object().find<engine::Picture>();
        ASSERT_NE(veil, nullptr);
        // The group's alpha is 1 at this point, so the layer's own colour has to let the track
        // through. At 0.7 or less at least three tenths of it show.
        EXPECT_LE(veil->color.a, 0.7f) << "the track shows through the fade from the start";
        // 0.6 s takes in one half-second recalculation but ends long before the horses are
        // released, so the place shown in the first frame must already have been the right one.
        run(0.6f);  // the first recalculation: the horses have not moved
        EXPECT_EQ(controller.checkpointsController->PlaceText->text, place);
    }
}

TEST_F(RaceMenu, DownAlphaRunsTheFadeOnceMore) {
    start(0, RaceType::Race);
    // Longer than the whole fade, which takes 0.5 + 20 × 0.1 = 2.5 s, so the first run is over
    // before the second is asked for.
    run(3.0f);
    ASSERT_LE(fadeAlpha(), 1e-4f);
    // The helper expects to begin with an opaque layer, and the finished fade has left it clear.
    menu().canvasToDownAlpha->alpha = 1.0f;
    // Bound to no button: run as a scene binding would run it.
    const auto* type = world->registry().find(std::type_index(typeid(game::GameMenuController)));
    // The action is looked up by name in the component registry, as a scene file would name it, so
    // renaming it there breaks this test.
    ASSERT_NE(type, nullptr);
    const auto* downAlpha = type->findAction("DownAlpha");
    ASSERT_NE(downAlpha, nullptr);
    engine::ActionBinding(menu(), *downAlpha, {}).invoke();
    expectAFadeFromOpaque();
}

TEST_F(RaceMenu, PausingDuringTheCountdownHoldsTheCountAndTheHorses) {
    game::RaceController& controller = start(0, RaceType::Race);
    // Well inside the countdown's first second, so the count read here is far from its next
    // change.
    run(0.3f);
    const std::string count = controller.TimerText->text;
    const engine::Vec3 rival = controller.horses[1]->transform().position();
    menu().OnPauseButtonClick();
    EXPECT_TRUE(menu().PauseMenu->activeSelf());
    // Longer than the whole countdown: a count that ignored the pause would be over and the rivals
    // gone.
    run(5.0f);
    EXPECT_EQ(controller.TimerText->text, count);
    // Exact equality, since a horse that is not updated keeps the very same position.
    EXPECT_EQ(controller.horses[1]->transform().position(), rival);
    menu().OnPauseButtonClick();
    EXPECT_FALSE(menu().PauseMenu->activeSelf());
    run(5.0f);
    // With the 0.3 s from before the pause, 5.3 s of game time have passed, so the rivals have had
    // more than two seconds to ride away.
    EXPECT_GT(glm::distance(controller.horses[1]->transform().position(), rival), 1.0f);
}

TEST_F(RaceMenu, GoingToTheBackgroundPausesARunningRaceAndLeavesAPausedOrFinishedOne) {
    start(0, RaceType::Race);
    // Past the three seconds of the countdown, so the horses are running when the focus is lost.
    run(4.0f);
    world->deliverFocusLost();
    EXPECT_TRUE(menu().isPause);
    EXPECT_TRUE(menu().PauseMenu->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    // Losing the focus must set the pause rather than toggle it as the button does, or a second
    // loss would start the race unattended.
    world->deliverFocusLost();  // still paused, not toggled back
    EXPECT_TRUE(menu().isPause);
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    // Takes the pause off again, so that the race ends from its running state.
    menu().OnPauseButtonClick();
    finishIn(1);
    world->deliverFocusLost();
    EXPECT_TRUE(menu().EndRaceMenu->activeSelf());
    // The pause panel must not open over the end panel, whose frozen time is already what a pause
    // would give.
    EXPECT_FALSE(menu().PauseMenu->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
}

// Each group must keep apart at every window shape: the race screen, the pause panel, the end
// panel (its gold icon standing for the token icon in the same place).
const std::vector<std::vector<const char*>> kWidgetGroups = {
    {"PlacePanel", "LapPanel", "ProgressPanel", "GaugePanel", "Controls/Left", "Controls/Right",
     "Controls/Slower", "Controls/Faster", "PauseButton", "CameraButton", "TimerText"},
    {"PauseMenu/Title", "PauseMenu/Resume", "PauseMenu/Leave"},
    {"EndRaceMenu/FinishCaption", "EndRaceMenu/PlaceText", "EndRaceMenu/RewardText",
     "EndRaceMenu/GoldImage", "EndRaceMenu/Stakes", "EndRaceMenu/Continue",
     "EndRaceMenu/RaceAgain"}};
// On the screen as well, over others or under them.
const char* const kAlsoOnScreen[] = {
    "EndRaceMenu/Card", "EndRaceMenu/CoinImage", "SaveNotice/Panel", "StaminaCaption",
    "SpeedCaption",     "Gauges/Stamina",        "Gauges/Speed"};
// And the development build's placeholder for the interstitials at the start and the end.
const char* const kPlaceholderAd[] = {"Ads/AdCanvas/Card", "Ads/AdCanvas/Stripe",
                                      "Ads/AdCanvas/CloseButton"};

// Boxes that meet at an edge are apart, whatever the rounding of the scale puts in between.
constexpr float kSlack = 0.01f;  // pixels

// `box` inside `outer`, edges meeting allowed.
bool within(const engine::ScreenBox& box, const engine::ScreenBox& outer) {
    // Each edge gets the slack outwards, so a box may stand out by a hundredth of a pixel and
    // still count as inside.
    return box.min.x >= outer.min.x - kSlack && box.min.y >= outer.min.y - kSlack &&
           box.max.x <= outer.max.x + kSlack && box.max.y <= outer.max.y + kSlack;
}

// Where a picture in `box` can reach, turned any way about its centre.
engine::ScreenBox turnedAnyWay(const engine::ScreenBox& box) {
    // Half the diagonal is the farthest a corner gets from the centre. A box of 60 by 80 reaches
    // 50 each way, so the result is a square of 100 by 100 that holds the picture at any angle.
    const engine::Vec2 reach(0.5f * glm::length(box.size()));
    return {box.center() - reach, box.center() + reach};
}

// Computes boxes for screen sizes passed in, without resizing the window, so one started scene can
// be checked against hundreds of shapes.
class RaceScreenLayout : public RaceMenu {
protected:
    engine::ScreenBox boxOf(const char* name, engine::Vec2 screen,
                            const std::string& under = "Canvas/") const {
        // The default prefix finds widgets of the race's canvas; the placeholder's names already
        // begin at the root and are passed with an empty one.
        const engine::SceneObject* widget = world->findObject(under + name);
        EXPECT_NE(widget, nullptr) << name;
        // A missing widget is reported and yields an empty box, so the remaining widgets are still
        // checked in the same run.
        return widget ? engine::screenBoxOf(*widget, screen) : engine::ScreenBox{};
    }
    // Every widget inside the screen, and none over another of its group.
    void expectLaidOut(engine::Vec2 screen) const {
        // The size is part of each message, as the same checks run for a long list of shapes and
        // the widget's name alone would not tell which one failed.
        const std::string at =
            " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        auto expectOnScreen = [&](const char* name, const engine::ScreenBox& box) {
            EXPECT_TRUE(within(box, {engine::Vec2(0.0f), screen}))
                << name << " leaves the screen" << at;
        };
        for (const auto& group : kWidgetGroups) {
            std::vector<engine::ScreenBox> boxes;
            for (const char* name : group) {
                // The boxes keep the order of the names, so an index that expectApart reports
                // leads back to the widget's name.
                boxes.push_back(boxOf(name, screen));
                expectOnScreen(name, boxes.back());
            }
            testing_support::expectApart(
                boxes, [&](size_t i) { return std::string(group[i]); }, at, kSlack);
        }
        // These are only kept on the screen and not compared with one another, because they lie
        // over or under other widgets on purpose.
        for (const char* name : kAlsoOnScreen) expectOnScreen(name, boxOf(name, screen));
        for (const char* name : kPlaceholderAd) expectOnScreen(name, boxOf(name, screen, ""));
        // The least size follows the shorter side of the screen, so it is the same for a shape and
        // for that shape turned on its side.
        const float finger = std::min(screen.x, screen.y) * testing_support::kFingerOfShorterSide;
        for (const engine::SceneObject* widget : world->findObject("Canvas")->descendants(true)) {
            if (!widget->find<engine::Button>()) continue;
            const engine::Vec2 size = engine::screenBoxOf(*widget, screen).size();
            // Both sides must be large enough; a wide but flat button would be just as hard to
            // hit.
            EXPECT_TRUE(size.x >= finger - kSlack && size.y >= finger - kSlack)
                << widget->name() << " is smaller than a finger" << at;
        }
        // The warning stands on while the game is paused: under the pause panel it lies wholly
        // under RESUME's opaque face, and neither it nor its arrow, whichever way that points,
        // meets the panel's see-through title.
        const engine::ScreenBox warning = boxOf("TimerText/WrongWay", screen);
        // Lying within the button is enough to hide the warning only while RESUME's face is
        // opaque, which the test calling this checks once.
        EXPECT_TRUE(within(warning, boxOf("PauseMenu/Resume", screen)))
            << "the wrong-way warning shows beside RESUME" << at;
        const engine::ScreenBox title = boxOf("PauseMenu/Title", screen);
        EXPECT_TRUE(testing_support::apart(title, warning, kSlack))
            << "the wrong-way warning overlaps the pause panel's title" << at;
        EXPECT_TRUE(testing_support::apart(
            title, turnedAnyWay(boxOf("TimerText/WrongWay/Arrow", screen)), kSlack))
            << "the wrong-way arrow overlaps the pause panel's title" << at;
    }
};

TEST_F(RaceScreenLayout, TheRaceScreenFitsEveryWindowShapeWithoutOverlaps) {
    start(0, RaceType::Race);
    // The layout check relies on this: a see-through RESUME would let the wrong-way warning shine
    // through it.
    EXPECT_FLOAT_EQ(world->findObject("Canvas/PauseMenu/Resume")->find<engine::Picture>()->color.a,
                    1.0f)
        << "nothing under RESUME shows through it";
    const engine::Vec2 named[] = {{640, 480},
                                  {800, 600},
                                  {960, 540},
                                  {1280, 720},
                                  {1920, 1080},
                                  {2160, 1080},
                                  {2340, 1080},
                                  {2400, 1080},
                                  {720, 1280},
                                  {640, 900},
                                  {1080, 1080},
                                  {1080, 2400},
                                  // either side of where the layout changes
                                  {1699, 1000},
                                  {1700, 1000},
                                  {1199, 1000},
                                  {1200, 1000}};
    // These go first, so a break at a common window size or right at a change of layout is
    // reported by itself. The last four stand for width to height ratios of 1.699, 1.7, 1.199 and
    // 1.2.
    for (const engine::Vec2 screen : named) expectLaidOut(screen);
    // Any window from 640 x 480 up, landscape or portrait.
    for (float w = 640; w <= 3200; w += 160) {
        // 17 widths by 18 heights give 306 shapes, from very wide to very tall.
        for (float h = 480; h <= 3200; h += 160) expectLaidOut({w, h});
    }
}

TEST_F(RaceScreenLayout, PhoneShapesFrom16By9To20By9KeepTheWideLayout) {
    start(0, RaceType::Race);
    const auto* canvas = world->findObject("Canvas")->find<engine::Canvas>();
    for (const engine::Vec2 screen : {engine::Vec2(1920, 1080), engine::Vec2(2340, 1080),
                                      engine::Vec2(2400, 1080), engine::Vec2(1280, 720)}) {
        // In the wide layout the height alone sets the scale: 1280 by 720 gives 0.667, while 2400
        // by 1080 gives 1 like 1920 by 1080, the extra width being left as room.
        EXPECT_FLOAT_EQ(canvas->scaleFor(screen), screen.y / 1080.0f);
        for (const auto& group : kWidgetGroups) {
            for (const char* name : group) {
                const engine::SceneObject& widget =
                    *world->findObject(std::string("Canvas/") + name);
                // No narrow layout may apply to a widget here; 16 by 9 is a ratio of 1.78, above
                // the change at 1.7.
                EXPECT_EQ(engine::narrowLayoutFor(widget, screen), nullptr) << name;
            }
        }
    }
}

TEST_F(RaceMenu, ThePanelsPartsStayInsideThemWithoutOverlaps) {
    start(0, RaceType::Race);
    std::string error;
    // The real font is needed to measure the warning's words, since a label's box says nothing
    // about how wide its text gets.
    const auto font = engine::UiFont::load(
        std::filesystem::path(HR_ASSET_DIR) / "fonts" / "DejaVuSans.ttf", error);
    ASSERT_NE(font, nullptr) << error;
    // A panel may appear more than once: parts that take each other's place, such as the gold and
    // the token icon, would overlap if they stood in one list.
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
        {"TimerText/WrongWay", {"TimerText/WrongWay/Arrow", "TimerText/WrongWay/Text"}},
        {"EndRaceMenu/Card",
         {"EndRaceMenu/FinishCaption", "EndRaceMenu/PlaceText",  "EndRaceMenu/Stakes",
          "EndRaceMenu/TimeLine",      "EndRaceMenu/GoldImage",  "EndRaceMenu/GoldImage/Unit",
          "EndRaceMenu/RewardPlus",    "EndRaceMenu/RewardText", "EndRaceMenu/Continue",
          "EndRaceMenu/RaceAgain",     "EndRaceMenu/OrderSilk0", "EndRaceMenu/OrderName0",
          "EndRaceMenu/OrderSilk1",    "EndRaceMenu/OrderName1", "EndRaceMenu/OrderSilk2",
          "EndRaceMenu/OrderName2",    "EndRaceMenu/OrderSilk3", "EndRaceMenu/OrderName3",
          "EndRaceMenu/OrderSilk4",    "EndRaceMenu/OrderName4", "EndRaceMenu/OrderSilk5",
          "EndRaceMenu/OrderName5",    "EndRaceMenu/OrderSilk6", "EndRaceMenu/OrderName6",
          "EndRaceMenu/OrderSilk7",    "EndRaceMenu/OrderName7"}},
        // A training ride's token in the gold's place.
        {"EndRaceMenu/Card",
         {"EndRaceMenu/CoinImage", "EndRaceMenu/CoinImage/Unit", "EndRaceMenu/RewardPlus",
          "EndRaceMenu/TimeLine", "EndRaceMenu/Stakes"}},
        {"EndRaceMenu/Stakes",
         {"EndRaceMenu/Stakes/RewardUse", "EndRaceMenu/Stakes/Rivals",
          "EndRaceMenu/Stakes/NextWin"}},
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
            // The panel's own box is worked out for the same screen as its parts, so both are in
            // pixels and can be compared directly.
            const engine::ScreenBox panel = boxOf(group.panel);
            std::vector<engine::ScreenBox> boxes;
            for (const std::string& part : group.parts) {
                const engine::ScreenBox box = boxOf(part);
                // Both corners inside means the whole box is inside. This check allows no slack,
                // unlike the one for the window shapes.
                EXPECT_TRUE(panel.contains(box.min) && panel.contains(box.max))
                    << part << " leaves " << group.panel << at;
                boxes.push_back(box);
            }
            testing_support::expectApart(
                boxes, [&](size_t i) { return group.parts[i]; }, at);
        }
        // The warning's words fit their place beside the arrow.
        const auto* canvas = world->findObject("Canvas")->find<engine::Canvas>();
        const auto* words =
            world->findObject("Canvas/TimerText/WrongWay/Text")->find<engine::Label>();
        // The font size is in canvas units, so it is multiplied by the canvas's scale before the
        // text's width is compared with a box in pixels.
        EXPECT_LE(font->measure(words->text, words->fontSize * canvas->scaleFor(screen)),
                  boxOf("TimerText/WrongWay/Text").size().x)
            << at;
    }
}

TEST_F(RaceScreenLayout, AfterALiveResizeTheButtonsTakePointersWhereTheyNowShow) {
    start(0, RaceType::Train);
    engine::InputState& input = platform->input();
    // The scene first runs for a while in another portrait size, so that whatever is kept from a
    // layout has been worked out for the old window.
    input.setScreenSize({720, 1280});
    run(0.2f);
    const engine::Vec2 resized{640, 900};
    input.setScreenSize(resized);
    // One frame after the change must be enough for the buttons to be in their new places.
    world->runFrame(kFrame);
    expectLaidOut(resized);
    auto* faster = world->findObject("Canvas/Controls/Faster")->find<engine::Button>();
    const engine::Vec2 at = boxOf("Controls/Faster", resized).center();
    input.pointerDown(3, at);
    world->runFrame(kFrame);
    // Pressed at the centre worked out for the new size; if pointers were still matched against
    // the old layout, the press would miss.
    EXPECT_TRUE(faster->held());
    input.pointerUp(3, at);
    world->runFrame(kFrame);
    EXPECT_FALSE(faster->held());
}

TEST_F(RaceScreenLayout, AfterALiveResizeTheAutopilotsFingersFindTheButtonsAgain) {
    engine::InputState& input = platform->input();
    // The autopilot is added while the window is wide, so its first presses are aimed at the wide
    // layout's buttons.
    input.setScreenSize({2400, 1080});
    game::addAutopilot(*world);
    start(0, RaceType::Train);
    run(0.1f);
    input.setScreenSize({640, 900});  // the wide screen's buttons lie outside this one
    // Steering presses a turn button anew whenever the route bends.
    const engine::Button* turns[] = {
        world->findObject("Canvas/Controls/Left")->find<engine::Button>(),
        world->findObject("Canvas/Controls/Right")->find<engine::Button>()};
    int framesTurning = 0;
    // Twelve seconds at 60 frames: the countdown takes about three of them, and the rest is riding
    // with bends to steer through.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        world->runFrame(kFrame);
        // A frame counts once even if both buttons are held, since the expression adds either 0 or
        // 1.
        framesTurning += turns[0]->held() || turns[1]->held();
    }
    EXPECT_GT(framesTurning, 0);
    // The turn buttons alone would not show that the horse is ridden; it must also have picked up
    // speed after the resize.
    EXPECT_GT(race->playerMover()->GetCurrentSpeed(), 2.0f);
}

TEST_F(RaceMenu, ARaceButtonHeldByAKeyOrAPointerShowsItsHeldLook) {
    start(0, RaceType::Train);
    // Builds the list of quads that would be drawn, so the look is checked in what reaches the
    // screen and not in the button's state.
    engine::UiDrawing drawing(*world, {},
                              std::filesystem::path(HR_ASSET_DIR) / "fonts" / "DejaVuSans.ttf");
    engine::InputState& input = platform->input();
    const engine::Vec2 screen = input.screenSize();
    auto boxOf = [&](const char* button) {
        return engine::screenBoxOf(*world->findObject(std::string("Canvas/Controls/") + button),
                                   screen);
    };
    // The button's face: the quad on its centre at least as wide as the button.
    auto faceOf = [&](const char* button) {
        const engine::ScreenBox box = boxOf(button);
        for (const engine::UiQuad& quad : drawing.build(screen).quads) {
            const engine::ScreenBox drawn{quad.min, quad.max};
            // The label or icon on a button can share its centre, so the width sorts out the face.
            // Half a pixel is allowed for rounding, and the first match in drawing order is taken.
            if (glm::distance(drawn.center(), box.center()) < 0.5f &&
                drawn.size().x >= box.size().x - 0.5f) {
                return quad;
            }
        }
        ADD_FAILURE() << "no face on " << button;
        // Keeps the test going after the failure has been recorded; the empty quad then fails the
        // comparisons as well.
        return engine::UiQuad{};
    };
    auto expectHeld = [&](const char* button, bool held) {
        const engine::UiQuad face = faceOf(button);
        const auto& look =
            *world->findObject(std::string("Canvas/Controls/") + button)->find<engine::HeldLook>();
        // Compares two truths, so it works both ways: a held button must have the held colour and
        // a free one must not.
        EXPECT_EQ(face.color == look.color, held) << button;
        // The held look also changes the size. The face's width must be the button's times the
        // look's scale while held, and exactly the button's otherwise.
        EXPECT_NEAR(face.max.x - face.min.x, boxOf(button).size().x * (held ? look.scale : 1.0f),
                    0.01f)
            << button;
    };
    const char* buttons[] = {"Left", "Right", "Slower", "Faster"};
    for (const char* button : buttons) expectHeld(button, false);

    input.keyDown(engine::Key::Up);
    world->runFrame(kFrame);
    expectHeld("Faster", true);
    expectHeld("Slower", false);
    // The key goes up and the pointer down before the same frame, so one frame has to free one
    // button's look and give it to the other.
    input.keyUp(engine::Key::Up);
    const engine::Vec2 left = boxOf("Left").center();
    input.pointerDown(2, left);
    world->runFrame(kFrame);
    expectHeld("Faster", false);
    expectHeld("Left", true);
    input.pointerUp(2, left);
    world->runFrame(kFrame);
    // With key and pointer both released, no button may keep its held look.
    for (const char* button : buttons) expectHeld(button, false);
}

TEST_F(RaceMenu, LeavingFromThePausedOrFinishedRaceGoesThroughLoadingAtFullSpeed) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "paused");
        // The second pass starts over in the world that the first one left in a freshly loaded
        // race.
        start(0, RaceType::Race);
        run(0.2f);
        if (finished) {
            finishIn(1);
        } else {
            menu().OnPauseButtonClick();
        }
        // Both ways must really have stopped time, or the check after leaving would pass without
        // anything being restored.
        ASSERT_EQ(world->clock().timeScale(), 0.0f);
        menu().LoadScene("game");
        // Time runs again as soon as the call returns; carried into the next scene, a scale of 0
        // would leave that one frozen too.
        EXPECT_EQ(world->clock().timeScale(), 1.0f);
        EXPECT_EQ(data->loadSceneName, "game");
        world->runFrame(kFrame);
        EXPECT_NE(world->findObject("Loader"), nullptr) << "the loading scene comes first";
        // Waits for as long as loading takes, up to two seconds, so the test does not depend on an
        // exact number of frames.
        for (int i = 0; i < 120 && !world->findObject("Race"); ++i) world->runFrame(kFrame);
        ASSERT_NE(world->findObject("Race"), nullptr) << "then the scene asked for";
        // menu() now finds the new scene's controller, which must begin unpaused and in the first
        // view whatever the old one was left in.
        EXPECT_FALSE(menu().isPause);
        EXPECT_EQ(menu().cameraPositionId, 0);
    }
}

}  // namespace
