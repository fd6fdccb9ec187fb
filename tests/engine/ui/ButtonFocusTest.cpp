// The keyboard's and a pad's focus over a screen of buttons: out of sight until a key moves it,
// first on Enter's own button, then by Tab in reading order and by the arrows that way; Enter
// and A press the button it is on and nothing else; arrows a screen's own button answers to stay
// that button's; the buttons no pointer could press, the ones kept out of the focus and the ones
// outside an open dialog are passed over; and the frame drawn around the focused button.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/ButtonScene.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Key;
using testing_support::buttonObject;
using testing_support::Calls;

std::string shortcut(const char* keys) {
    return std::string(R"(, {"type": "KeyShortcut", "fields": {"keys": [)") + keys + "]}}";
}

// On a 1920×1080 screen, 200-pixel buttons: Settings top left and Play (Enter's) top right,
// Shop below Play, Next below Shop (the screen's own ▶, on Right) and Help bottom left; Grey in
// the middle takes no pointers, Held at the bottom (on Up) is kept out of the focus, as the
// race's controls are.
// Dialog is a modal canvas with its Ok, closed at first.
class Focus : public testing::Test {
protected:
    Focus() {
        engine::registerUiComponents(registry);
        registry.add<testing_support::ButtonJournal>("ButtonJournal");
        const std::string grey = R"({"name": "Grey", "components": [
            {"type": "ScreenRect", "fields": {"size": [200, 200]}},
            {"type": "Button", "fields": {"interactable": false}}]})";
        const std::string held = R"({"name": "Held", "components": [
            {"type": "ScreenRect", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
             "pivot": [0.5, 0], "size": [200, 200]}},
            {"type": "Button", "fields": {"focusable": false, "onPress": [{"target": "Game",
             "component": "ButtonJournal", "action": "Press", "argument": "Held"}]}},
            {"type": "KeyShortcut", "fields": {"keys": ["Up"]}}]})";
        scenes.write("menu",
                     R"({"objects": [
            {"name": "Game", "components": [{"type": "ButtonJournal"}, {"type": "EventSystem"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                         buttonObject("Settings", "[0, 1]", "[0, 0]") + "," +
                         buttonObject("Play", "[1, 1]", "[0, 0]", shortcut(R"("Enter")")) + "," +
                         buttonObject("Shop", "[1, 0.5]", "[0, 0]") + "," +
                         buttonObject("Next", "[1, 0]", "[0, 0]", shortcut(R"("Right")")) + "," +
                         buttonObject("Help", "[0, 0]", "[0, 0]") + "," + grey + "," + held +
                         R"(]},
            {"name": "Dialog", "active": false,
             "components": [{"type": "Canvas", "fields": {"modal": true, "order": 5}}],
             "children": [)" +
                         buttonObject("Ok", "[0.5, 0.5]", "[0, 300]") + "]}]}");
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        ui = std::make_unique<engine::UiSystem>(*world, input);
        world->provide<engine::UiSystem>(*ui);
        world->addSystem(input);
        world->addSystem(*ui);
        EXPECT_TRUE(world->loadSceneNow("menu"));
        journal = world->findObject("Game")->find<testing_support::ButtonJournal>();
    }
    ~Focus() override { world->withdraw<engine::UiSystem>(*ui); }

    // Down and up within one frame.
    Calls tap(Key key) {
        input.keyDown(key);
        input.keyUp(key);
        world->runFrame(1.0f / 60.0f);
        return std::exchange(journal->calls, {});
    }
    std::string focused() const {
        const engine::Button* button = ui->focusedButton();
        return button ? button->object().name() : "";
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::InputState input;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::UiSystem> ui;
    testing_support::ButtonJournal* journal = nullptr;
};

TEST_F(Focus, ItShowsOnEntersButtonAtTheFirstMoveAndThenPressesWhereItIs) {
    // Out of sight, Enter is the screen's own.
    EXPECT_EQ(tap(Key::Enter), (Calls{"press Play", "release Play", "click Play"}));
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(tap(Key::Down).empty());
    EXPECT_EQ(focused(), "Play");
    EXPECT_TRUE(tap(Key::Down).empty());
    EXPECT_EQ(focused(), "Shop");
    EXPECT_EQ(tap(Key::Enter), (Calls{"press Shop", "release Shop", "click Shop"}));

    // Held down over several frames, it clicks when let go.
    input.keyDown(Key::Enter);
    world->runFrame(1.0f / 60.0f);
    EXPECT_EQ(std::exchange(journal->calls, {}), (Calls{"press Shop"}));
    input.keyUp(Key::Enter);
    world->runFrame(1.0f / 60.0f);
    EXPECT_EQ(std::exchange(journal->calls, {}), (Calls{"release Shop", "click Shop"}));
}

TEST_F(Focus, TabAndUpAndDownGoInReadingOrderLeftAndRightTheirWay) {
    struct Step {
        Key key;
        const char* to;
    };
    const Step steps[] = {
        {Key::Tab, "Play"},  // shown on Enter's button
        {Key::Tab, "Shop"},      {Key::Tab, "Help"}, {Key::Tab, "Next"},
        {Key::Tab, "Settings"},                      // round again, past Grey and Held
        {Key::Left, "Settings"},                     // nothing that way
        {Key::Down, "Play"},                         // on along the rows
        {Key::Up, "Settings"},   {Key::Up, "Next"},  // back round the start; Held never gets the Up
        {Key::Left, "Help"},  // straight that way beats as far but well aside
        {Key::Up, "Shop"},       {Key::Up, "Play"},  {Key::Left, "Settings"},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(tap(step.key).empty()) << engine::keyName(step.key) << " to " << step.to;
        EXPECT_EQ(focused(), step.to) << engine::keyName(step.key);
    }
    // Right is the screen's ▶: it steps the carousel, not the focus.
    EXPECT_EQ(tap(Key::Right), (Calls{"press Next", "release Next", "click Next"}));
    EXPECT_EQ(focused(), "Settings");
}

TEST_F(Focus, APadMovesAndPressesItAsTheKeysDo) {
    EXPECT_TRUE(tap(Key::PadDown).empty());
    EXPECT_EQ(focused(), "Play");
    EXPECT_TRUE(tap(Key::PadDown).empty());
    EXPECT_EQ(tap(Key::PadA), (Calls{"press Shop", "release Shop", "click Shop"}));
    EXPECT_EQ(tap(Key::PadRight), (Calls{"press Next", "release Next", "click Next"}));
    EXPECT_EQ(focused(), "Shop");
}

TEST_F(Focus, ItGoesWithItsButtonWithAPointerAndStaysInsideAnOpenDialog) {
    tap(Key::Tab);
    tap(Key::Tab);
    EXPECT_EQ(focused(), "Shop");
    engine::SceneObject& shop = *world->findObject("Canvas/Shop");
    shop.setActive(false);
    world->runFrame(1.0f / 60.0f);
    shop.setActive(true);
    world->runFrame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "");  // gone for good, not back with its button
    EXPECT_EQ(tap(Key::Enter), (Calls{"press Play", "release Play", "click Play"}));

    tap(Key::Tab);
    input.pointerDown(0, {960, 800});
    input.pointerUp(0, {960, 800});
    world->runFrame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "");

    world->findObject("Dialog")->setActive(true);
    for (Key key : {Key::Tab, Key::Tab, Key::Down, Key::Right}) {
        EXPECT_TRUE(tap(key).empty());
        EXPECT_EQ(focused(), "Ok") << engine::keyName(key);
    }
    EXPECT_EQ(tap(Key::Enter), (Calls{"press Ok", "release Ok", "click Ok"}));
}

TEST_F(Focus, TheFocusedButtonIsFramedInWhiteOnDarkClearOfItsBox) {
    engine::UiDrawing drawing(*world, nullptr,
                              std::filesystem::path(HR_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf");
    EXPECT_TRUE(drawing.build({1920, 1080}).quads.empty());  // out of sight: nothing drawn
    tap(Key::Tab);
    tap(Key::Tab);
    const engine::UiDrawList& list = drawing.build({1920, 1080});
    ASSERT_EQ(list.quads.size(), 8u);  // four white bands, four dark ones
    engine::ScreenBox white{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
    engine::ScreenBox all = white;
    for (const engine::UiQuad& quad : list.quads) {
        if (quad.color == engine::Color{1, 1, 1, 1}) {
            white.min = glm::min(white.min, quad.min);
            white.max = glm::max(white.max, quad.max);
        }
        all.min = glm::min(all.min, quad.min);
        all.max = glm::max(all.max, quad.max);
    }
    // Shop is 1720..1920 by 440..640: the white band 6 to 14 pixels out, the dark 14 to 18.
    EXPECT_EQ(white.min, engine::Vec2(1706, 426));
    EXPECT_EQ(white.max, engine::Vec2(1934, 654));
    EXPECT_EQ(all.min, engine::Vec2(1702, 422));
    EXPECT_EQ(all.max, engine::Vec2(1938, 658));
}

}  // namespace
