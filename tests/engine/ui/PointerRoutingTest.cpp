// Pointers reaching buttons: press, release and click, several fingers at once, and what
// blocks a button.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/ButtonScene.h"
#include "tests/support/TestScenes.h"

namespace {

using testing_support::ButtonJournal;
using testing_support::buttonObject;
using testing_support::Calls;

std::string label(const std::string& text) {
    return R"(, {"type": "Label", "fields": {"text": ")" + text + R"("}})";
}

// Two 200×200 buttons in the bottom corners of a 1920×1080 reference screen, a "Volume" slider
// button at its top middle, and an "Over" button on top of the left one, in a locked group that
// starts switched off.
class PointerRouting : public testing::Test {
protected:
    PointerRouting() {
        engine::registerUiComponents(registry);
        registry.add<ButtonJournal>("ButtonJournal");
        scenes.write("race",
                     R"({"objects": [
            {"name": "Game", "components": [{"type": "ButtonJournal"}, {"type": "EventSystem"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                         buttonObject("Left", "[0, 0]", "[0, 0]", label("LEFT")) + "," +
                         buttonObject("Right", "[1, 0]", "[0, 0]") + "," +
                         buttonObject("Volume", "[0.5, 1]", "[0, 0]",
                                      R"(, {"type": "Slider", "fields": {"maxValue": 100}})") +
                         R"(,
                {"name": "Group", "active": false, "components": [{"type": "CanvasGroup"}],
                 "children": [)" +
                         buttonObject("Over", "[0, 0]", "[50, 50]", label("OVER")) + "]}]}]}");
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        ui = std::make_unique<engine::UiSystem>(*world, input);
        world->addSystem(input);
        world->addSystem(*ui);
        EXPECT_TRUE(world->loadSceneNow("race"));
        controls = world->findObject("Game")->find<ButtonJournal>();
    }
    Calls frame() {
        world->runFrame(1.0f / 60.0f);
        return std::exchange(controls->calls, {});
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::InputState input;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::UiSystem> ui;
    ButtonJournal* controls = nullptr;
};

TEST_F(PointerRouting, APressAndReleaseOverAButtonIsAClick) {
    input.pointerDown(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"press Left"}));
    input.pointerUp(0, {120, 90});
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left"}));
    // Released elsewhere: no click.
    input.pointerDown(0, {100, 100});
    input.pointerMove(0, {900, 500});
    input.pointerUp(0, {900, 500});
    EXPECT_EQ(frame(), (Calls{"press Left", "release Left"}));
    // Pressed on nothing, released on a button: nothing.
    input.pointerDown(0, {900, 500});
    input.pointerUp(0, {100, 100});
    EXPECT_TRUE(frame().empty());
}

TEST_F(PointerRouting, TwoFingersHoldTwoButtonsAtOnce) {
    input.pointerDown(0, {100, 100});
    input.pointerDown(1, {1820, 100});
    EXPECT_EQ(frame(), (Calls{"press Left", "press Right"}));
    input.pointerUp(1, {1820, 100});
    EXPECT_EQ(frame(), (Calls{"release Right", "click Right"}));
    EXPECT_TRUE(world->findObject("Canvas/Left")->find<engine::Button>()->held());
    input.pointerUp(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"release Left", "click Left"}));
}

TEST_F(PointerRouting, TheTopmostButtonTakesThePointerUnlessItsGroupIsLocked) {
    world->findObject("Canvas/Group")->setActive(true);
    input.pointerDown(0, {100, 100});
    input.pointerUp(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"press Over", "release Over", "click Over"}));
    world->findObject("Canvas/Group")->find<engine::CanvasGroup>()->interactable = false;
    input.pointerDown(0, {100, 100});
    input.pointerUp(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"press Left", "release Left", "click Left"}));
}

TEST_F(PointerRouting, ATapAtTheBoxFoundByALabelPressesThatButtonWhileNothingCoversIt) {
    const auto left = ui->tappableBox("LEFT");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->min, engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(left->max, engine::Vec2(200.0f, 200.0f));
    input.pointerDown(0, left->center());
    input.pointerUp(0, left->center());
    EXPECT_EQ(frame(), (Calls{"press Left", "release Left", "click Left"}));
    EXPECT_FALSE(ui->tappableBox("OVER")) << "its group is switched off";
    EXPECT_FALSE(ui->tappableBox("NOTHING"));

    world->findObject("Canvas/Group")->setActive(true);
    EXPECT_FALSE(ui->tappableBox("LEFT")) << "OVER covers its centre";
    EXPECT_TRUE(ui->tappableBox("OVER"));
    world->findObject("Canvas/Group")->find<engine::CanvasGroup>()->interactable = false;
    EXPECT_TRUE(ui->tappableBox("LEFT"));
    EXPECT_FALSE(ui->tappableBox("OVER")) << "its group is locked";
}

TEST_F(PointerRouting, AButtonOfADisabledCanvasTakesNoPointer) {
    world->findObject("Canvas")->find<engine::Canvas>()->setEnabled(false);
    input.pointerDown(0, {100, 100});
    input.pointerUp(0, {100, 100});
    EXPECT_TRUE(frame().empty());
    world->findObject("Canvas")->find<engine::Canvas>()->setEnabled(true);
    input.pointerDown(0, {100, 100});
    input.pointerUp(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"press Left", "release Left", "click Left"}));
}

TEST_F(PointerRouting, AButtonThatGoesAwayWhileHeldIsReleased) {
    input.pointerDown(0, {100, 100});
    frame();
    world->findObject("Canvas/Left")->find<engine::Button>()->interactable = false;
    input.pointerUp(0, {100, 100});
    EXPECT_EQ(frame(), (Calls{"release Left"}));  // the release still comes, the click not
    world->findObject("Canvas/Left")->find<engine::Button>()->interactable = true;
    input.pointerDown(0, {100, 100});
    frame();
    world->findObject("Canvas/Left")->setActive(false);
    EXPECT_EQ(std::exchange(controls->calls, {}), (Calls{"release Left"}));
}

// The buttons a pointer can reach follow the hierarchy as it changes between presses: one made
// at run time (middle of the screen), one moved under the switched-off group, one destroyed.
TEST_F(PointerRouting, ButtonsMadeMovedOrDestroyedBetweenPressesAreFoundAsTheyAreNow) {
    input.pointerDown(0, {100, 100});
    input.pointerUp(0, {100, 100});
    EXPECT_EQ(frame().size(), 3u);  // Left, found by the first walk
    engine::SceneObject& made = world->createObject("Made", world->findObject("Canvas"));
    made.add<engine::ScreenRect>().size = {200, 200};
    int clicks = 0;
    made.add<engine::Button>().addClickHandler([&clicks] { ++clicks; });
    input.pointerDown(0, {960, 540});
    input.pointerUp(0, {960, 540});
    frame();
    EXPECT_EQ(clicks, 1);
    made.setParent(world->findObject("Canvas/Group"));
    input.pointerDown(0, {960, 540});
    input.pointerUp(0, {960, 540});
    frame();
    EXPECT_EQ(clicks, 1) << "under a switched-off group";
    world->findObject("Canvas/Left")->destroy();
    frame();
    input.pointerDown(0, {100, 100});
    input.pointerUp(0, {100, 100});
    EXPECT_TRUE(frame().empty());
}

// The slider spans x 860 to 1060 and y 880 to 1080: the pointer holding it sets its value as it
// goes down and as it moves, within its ends; a pointer that does not hold it moves nothing.
TEST_F(PointerRouting, ThePointerHoldingASliderButtonSetsItsValue) {
    auto& slider = *world->findObject("Canvas/Volume")->find<engine::Slider>();
    std::vector<float> heard;
    slider.addChangeHandler([&heard](float value) { heard.push_back(value); });
    input.pointerDown(0, {910, 980});
    EXPECT_EQ(frame(), (Calls{"press Volume"}));
    EXPECT_FLOAT_EQ(slider.value(), 25.0f);
    input.pointerMove(0, {1010, 700});  // off the slider downward: only x counts
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 75.0f);
    input.pointerMove(0, {1500, 980});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);
    input.pointerMove(0, {1600, 980});  // still at its end: no change to hear
    input.pointerDown(1, {100, 100});   // another finger holds another button
    input.pointerMove(1, {870, 980});
    frame();
    input.pointerUp(0, {1600, 980});
    input.pointerMove(1, {900, 980});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);
    EXPECT_EQ(heard, (std::vector<float>{25.0f, 75.0f, 100.0f}));
    slider.setValue(10.0f);  // set by code: not a change the handlers hear
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
