// Every screen of the real menu scene, and the panels the first scene keeps over it, at every
// window shape from 640 x 480 up, landscape and portrait: nothing over anything else, nothing
// off the screen, every button a finger in size; the same after a live resize, where the
// buttons then take pointers; and 16:9 to 20:9 screens keep their wide layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NarrowLayout.h"
#include "engine/ui/ScreenRect.h"
#include "tests/game/race/RaceScene.h"
#include "tests/support/ScreenLayout.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Screen {
    const char* root;
    std::vector<std::string> backdrops;  // lie under the screen's other elements
    bool underNotice = false;            // the save notice shows over it
};

const Screen kScreens[] = {
    {"Menu/MainMenu", {}, true},
    {"Menu/BeforRaceMenu", {}, true},
    {"Menu/BuyHorseMenu", {}, true},
    {"Menu/MyStablesMenu", {}, true},
    {"Menu/RecordsMenu", {}, true},
    {"TutorialPanel", {"Shade", "Card", "Stripe"}},
    {"Settings/SettingsCanvas", {"Shade"}},
    {"Ads/AdCanvas", {"Shade", "Card", "Stripe"}},
    // Panels, whose parts keep apart too.
    {"Menu/BeforRaceMenu/Card", {}},
    {"Menu/BeforRaceMenu/RaceType", {}},
    {"Menu/BeforRaceMenu/Stakes", {}},
    {"Menu/BuyHorseMenu/Card", {}},
    {"Menu/MyStablesMenu/Card", {}},
    {"Menu/MyStablesMenu/Upgrade", {}},
    {"Menu/RecordsMenu/Card", {}},
    {"Menu/MainMenu/Promotion", {}},
    {"Settings/SettingsCanvas/Card", {}},
};

// The program's own session (the race tests' fixture), from its first scene to the menu.
class MenuLayout : public testing_support::RaceScene {
protected:
    void start() {
        for (int i = 0; i < 600 && world->activeScene()->buildIndex() == 0; ++i) {
            world->runFrame(kFrame);
        }
        ASSERT_EQ(world->activeScene()->name(), "menu");
        world->runFrame(kFrame);  // the menu's first frame shows a new player the tutorial
    }

    const engine::SceneObject& object(const std::string& path) const {
        const engine::SceneObject* found = world->findObject(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : *world->findObject("Menu");
    }
    void expectEveryScreenLaidOut(engine::Vec2 size) const {
        for (const Screen& screen : kScreens) {
            std::vector<const engine::SceneObject*> notice;
            if (screen.underNotice) notice.push_back(&object("Menu/SaveNotice/Panel"));
            testing_support::expectScreenLaidOut(object(screen.root), size, screen.backdrops,
                                                 notice);
        }
    }
};

TEST_F(MenuLayout, EveryScreenFitsEveryWindowShapeWithoutOverlapsAndWithFingerSizedButtons) {
    start();
    // The first failing size is enough to read.
    for (const engine::Vec2 size : testing_support::layoutSizes()) {
        expectEveryScreenLaidOut(size);
        if (HasFailure()) break;
    }
}

TEST_F(MenuLayout, TheLoadingScreensFitEveryWindowShape) {
    // The first scene's, before it hands over to the menu, and the one between scenes.
    for (const char* scene : {"boot", "loading"}) {
        if (scene != std::string("boot")) {
            ASSERT_TRUE(world->loadSceneNow(scene));
        }
        const engine::SceneObject* canvas = world->findObject("Canvas");
        ASSERT_NE(canvas, nullptr) << scene;
        for (const engine::Vec2 size : testing_support::layoutSizes()) {
            testing_support::expectScreenLaidOut(*canvas, size, {"Background", "Band"});
            if (HasFailure()) return;
        }
    }
}

TEST_F(MenuLayout, PhoneShapesFrom16By9To20By9KeepTheWideLayout) {
    start();
    const char* const canvases[] = {"Menu", "TutorialPanel", "Menu/MainMenu/CrossPromoBanner"};
    for (const engine::Vec2 size : {engine::Vec2(1280, 720), engine::Vec2(1920, 1080),
                                    engine::Vec2(2340, 1080), engine::Vec2(2400, 1080)}) {
        for (const char* path : canvases) {
            const engine::SceneObject& canvas = object(path);
            EXPECT_FLOAT_EQ(canvas.find<engine::Canvas>()->scaleFor(size), size.y / 1080.0f);
            std::vector<const engine::SceneObject*> todo{&canvas};
            while (!todo.empty()) {
                const engine::SceneObject* element = todo.back();
                todo.pop_back();
                EXPECT_EQ(engine::narrowLayoutFor(*element, size), nullptr)
                    << element->name() << " at " << testing_support::sizeName(size);
                todo.insert(todo.end(), element->children().begin(), element->children().end());
            }
        }
    }
}

TEST_F(MenuLayout, AfterALiveResizeTheScreensFitAndTheirButtonsTakePointersWhereTheyNowShow) {
    start();
    engine::InputState& input = platform->input();
    auto tap = [&](const char* button, engine::Vec2 size) {
        const engine::Vec2 at = engine::screenBoxOf(object(button), size).center();
        input.pointerDown(0, at);
        world->runFrame(kFrame);
        input.pointerUp(0, at);
        for (int i = 0; i < 60; ++i) world->runFrame(kFrame);
    };
    tap("TutorialPanel/CloseButton", input.screenSize());  // a new player's first screen
    const struct {
        engine::Vec2 size;
        const char* button;  // on the main menu, opening the screen that shows `opens`
        const char* opens;
    } steps[] = {{{2340, 1080}, "Menu/MainMenu/Shop", "Menu/BuyHorseMenu"},
                 {{720, 1280}, "Menu/BuyHorseMenu/Home", "Menu/MainMenu"},
                 {{800, 600}, "Menu/MainMenu/Stables", "Menu/MyStablesMenu"},
                 {{640, 900}, "Menu/MyStablesMenu/Home", "Menu/MainMenu"},
                 {{1280, 720}, "Menu/MainMenu/Play", "Menu/BeforRaceMenu"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing_support::sizeName(step.size));
        input.setScreenSize(step.size);
        world->runFrame(kFrame);
        expectEveryScreenLaidOut(step.size);
        tap(step.button, step.size);
        EXPECT_TRUE(object(step.opens).activeInHierarchy()) << step.button;
    }
}

}  // namespace
