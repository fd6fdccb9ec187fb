// Buttons that switch panels on and off through ActiveSwitch bindings, as menus do, and a press
// that switches them acting on the panel it was meant for only.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/ButtonScene.h"
#include "tests/support/TestScenes.h"

namespace {

using testing_support::ButtonJournal;
using testing_support::Calls;

// A binding that switches the panel at `path` on or off.
std::string switchTo(const std::string& path, bool active) {
    // The flag is spliced in without quotes, so the scene text holds a JSON boolean such as
    // "argument": true. The refusal test searches for exactly that spelling, so a change of
    // spacing here must be made there too.
    return R"({"target": ")" + path + R"(", "component": "ActiveSwitch", "action": "SetActive",
               "argument": )" +
           (active ? "true" : "false") + "}";
}

// "Open" on the main panel hides it and shows the hidden panel, whose "Back" button, in the
// same corner, undoes it; "Back" also reports its clicks to the journal. Enter presses either.
std::string panels() {
    const std::string corner = R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                  "size": [200, 200])";
    return R"({"objects": [
        {"name": "Game", "components": [{"type": "ButtonJournal"}, {"type": "EventSystem"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Main", "components": [{"type": "ActiveSwitch"}], "children": [
            {"name": "Open", "components": [{"type": "ScreenRect", "fields": {)" +
           corner + R"(}},
              {"type": "Button", "fields": {"onClick": [)" +
           switchTo("Canvas/Other", true) + "," + switchTo("Canvas/Main", false) + R"(]}},
              {"type": "KeyShortcut", "fields": {"keys": ["Enter"]}}]}]},
          {"name": "Other", "active": false, "components": [{"type": "ActiveSwitch"}],
           "children": [
            {"name": "Back", "components": [{"type": "ScreenRect", "fields": {)" +
           corner + R"(}},
              {"type": "Button", "fields": {"onClick": [)" +
           switchTo("Canvas/Main", true) + "," + switchTo("Canvas/Other", false) +
           R"(, {"target": "Game", "component": "ButtonJournal", "action": "Click",
                 "argument": "Back"}]}},
              {"type": "KeyShortcut", "fields": {"keys": ["Enter"]}}]}]}]}]})";
}

class PanelSwitching : public testing::Test {
protected:
    // The names registered here are what the "type" entries of the scene text refer to, so this
    // has to happen before load().
    PanelSwitching() {
        engine::registerUiComponents(registry);
        registry.add<ButtonJournal>("ButtonJournal");
    }
    // Returns whether the scene was accepted. The capture starts just before loading, so loadLog
    // holds what the load itself logged, one message per line. The world and ui exist only after
    // this call.
    bool load(const std::string& text) {
        scenes.write("menu", text);
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        ui = std::make_unique<engine::UiSystem>(*world, input);
        world->addSystem(input);
        world->addSystem(*ui);
        engine::LogCapture capture(world->log());
        const bool loaded = world->loadSceneNow("menu");
        for (const auto& line : capture.lines()) loadLog += line.text + "\n";
        return loaded;
    }
    // Down and up go into separate frames, so the press is handled before the release arrives. The
    // point is the middle of the 200×200 corner at a scale of 1.
    void tap() {
        input.pointerDown(0, {100, 100});
        world->runFrame(1.0f / 60.0f);
        input.pointerUp(0, {100, 100});
        world->runFrame(1.0f / 60.0f);
    }
    // The path must exist, as the result is used without a null check. It has to work for
    // switched-off objects too, since the tests ask about the hidden panel.
    bool shown(const char* path) const { return world->findObject(path)->activeInHierarchy(); }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::InputState input;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::UiSystem> ui;
    std::string loadLog;
};

TEST_F(PanelSwitching, AButtonHidesItsPanelAndShowsAnotherThatStartedHidden) {
    ASSERT_TRUE(load(panels())) << loadLog;
    auto* journal = world->findObject("Game")->find<ButtonJournal>();

    tap();
    EXPECT_FALSE(shown("Canvas/Main"));
    EXPECT_TRUE(shown("Canvas/Other"));
    EXPECT_TRUE(journal->calls.empty()) << "the shown panel's button waits for a click of its own";

    tap();  // now on "Back", which took the corner over
    // The journal entry comes from the binding listed after the one that hides "Back" itself.
    EXPECT_EQ(journal->calls, (Calls{"click Back"}));
    EXPECT_TRUE(shown("Canvas/Main"));
    EXPECT_FALSE(shown("Canvas/Other"));
}

// However fast the window delivers it, a press acts on the panel that showed when it came: the
// panel it opens takes the next press, not this one.
TEST_F(PanelSwitching, APressWithinOneFrameActsOnlyOnThePanelThatShowedWhenItCame) {
    const struct {
        const char* what;
        void (*feed)(engine::InputState&);
    } cases[] = {
        {"a key pressed and let go",
         [](engine::InputState& in) {
             in.keyDown(engine::Key::Enter);
             in.keyUp(engine::Key::Enter);
         }},
        {"a pointer clicked twice",
         [](engine::InputState& in) {
             for (int i = 0; i < 2; ++i) {
                 in.pointerDown(0, {100, 100});
                 in.pointerUp(0, {100, 100});
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(load(panels())) << loadLog;
        auto* journal = world->findObject("Game")->find<ButtonJournal>();
        c.feed(input);
        world->runFrame(1.0f / 60.0f);
        EXPECT_TRUE(shown("Canvas/Other"));
        EXPECT_TRUE(journal->calls.empty()) << "the panel just opened took the same press";

        c.feed(input);  // the next frame's press is the open panel's
        world->runFrame(1.0f / 60.0f);
        EXPECT_EQ(journal->calls, (Calls{"click Back"}));
        EXPECT_TRUE(shown("Canvas/Main"));
    }
}

TEST_F(PanelSwitching, ABindingThatPassesNoBooleanIsRefusedAtLoad) {
    std::string text = panels();
    // The first match is in the "Open" button's binding for Canvas/Other. The 16 is the length of
    // "argument": true with its quotes, so the whole pair is replaced and the text stays valid
    // JSON, now with a string as the value.
    text.replace(text.find("\"argument\": true"), 16, "\"argument\": \"on\"");
    EXPECT_FALSE(load(text));
    EXPECT_NE(loadLog.find("takes a boolean for ActiveSwitch.SetActive"), std::string::npos)
        << loadLog;
}

}  // namespace
