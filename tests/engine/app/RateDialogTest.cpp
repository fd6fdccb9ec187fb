// The rate prompt's dialog in a headless world with a store on disk: shown until the player
// rates, RATE NOW opening the store page once and for all, LATER and Escape only closing it, one
// dialog however often it is asked for, and nothing behind it taking input while it shows, all
// with time standing still.

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/LinkOpener.h"
#include "engine/app/Platform.h"
#include "engine/app/RateDialog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestScenes.h"

namespace {

// Compared as a whole with the recorded links, so the link the dialog opens must match it
// character for character.
constexpr const char* kStorePage = "market://details?id=com.tessaly.horseracing";

// A world as the program makes it, its progress in a file; a later run opens the same file.
struct GameRun {
    // The order matters: the registry is filled before the world is built over it, and the world
    // exists before the platform that takes it by reference. The store path goes in through the
    // options, so two runs given the same path share their progress.
    explicit GameRun(const std::filesystem::path& storeFile) {
        engine::Platform::registerComponents(registry);
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        engine::PlatformOptions options;
        options.storeFile = storeFile;
        platform = std::make_unique<engine::Platform>(*world, options);
        world->clock().setTimeScale(0.0f);  // as under the end-of-race panel
    }
    // The world quits while the platform is still alive, then the platform goes before the world
    // it was built on. The other members follow in reverse order of declaration, so the world is
    // destroyed before the scenes and the registry it was given.
    ~GameRun() {
        world->quit();
        platform.reset();
    }
    engine::RateDialog& dialog() { return platform->ratePrompt(); }
    const std::vector<std::string>& links() { return platform->recordedLinks()->opened(); }
    void frame() { world->runFrame(1.0f / 60.0f); }
    // A tap on the middle of an object, as a finger would.
    void tap(engine::SceneObject& object) {
        // The box is worked out from the input's current screen size, so a tap follows a change
        // made through setScreenSize. Press and release both arrive before the one frame that
        // handles them, which makes a complete tap within a single frame.
        const engine::Vec2 at =
            engine::screenBoxOf(object, platform->input().screenSize()).center();
        platform->input().pointerDown(0, at);
        platform->input().pointerUp(0, at);
        frame();
    }
    // Needs the dialog to be there and the path to name one of its children: neither pointer is
    // checked before it is followed.
    void tapDialog(const char* button) { tap(*dialog().dialog()->child(button)); }
    // Unlike a tap, press and release get a frame each, so the key is seen held for one frame and
    // is up again before the next step of a test.
    void key(engine::Key key) {
        platform->input().keyDown(key);
        frame();
        platform->input().keyUp(key);
        frame();
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Platform> platform;
};

class RatePromptDialog : public testing::Test {
protected:
    testing_support::TempFolder folder{"hr-rate"};
    // Built from the folder declared above it, so the two must stay in this order. Each test has
    // its own folder, while the runs within one test share this file.
    const std::filesystem::path storeFile = folder / "settings.sqlite3";
};

// The inner block ends the first run, shutting down its world and platform, before the second run
// opens the same file. That makes the last check depend on what was saved and not on anything kept
// in memory.
TEST_F(RatePromptDialog, RateNowOpensTheStorePageAndTheDialogNeverComesBack) {
    {
        GameRun run(storeFile);
        run.dialog().showUnlessRated();
        ASSERT_TRUE(run.dialog().showing());
        engine::SceneObject& root = *run.dialog().dialog();
        EXPECT_EQ(root.child("Card/Title")->find<engine::Label>()->text, "Enjoying the race?");
        EXPECT_EQ(root.child("Card/RateNow/Caption")->find<engine::Label>()->text, "RATE NOW");
        EXPECT_EQ(root.child("Card/Later/Caption")->find<engine::Label>()->text, "LATER");

        run.tapDialog("Card/RateNow");
        EXPECT_EQ(run.links(), std::vector<std::string>{kStorePage});
        EXPECT_FALSE(run.dialog().showing());
        EXPECT_EQ(run.platform->store().get(engine::RateDialog::kRatedKey), 1);
        engine::Log log;
        // Opened a second time while the run is still going, so the value has to be on disk
        // already and cannot wait for shutdown. The key is spelled out here, so a renamed
        // kRatedKey passes the check above but fails this one, as would players' existing files.
        EXPECT_EQ(engine::SettingsStore::open(storeFile, log)->get("rated"), 1) << "flushed";

        run.dialog().showUnlessRated();
        EXPECT_FALSE(run.dialog().showing());
    }
    GameRun later(storeFile);
    later.dialog().showUnlessRated();
    EXPECT_FALSE(later.dialog().showing()) << "not after a restart either";
}

TEST_F(RatePromptDialog, LaterAndEscapeOnlyCloseItAndItShowsAgainNextTime) {
    GameRun run(storeFile);
    run.dialog().showUnlessRated();
    run.tapDialog("Card/Later");
    EXPECT_FALSE(run.dialog().showing());

    run.dialog().showUnlessRated();
    ASSERT_TRUE(run.dialog().showing());
    run.key(engine::Key::Escape);
    EXPECT_FALSE(run.dialog().showing());

    EXPECT_TRUE(run.links().empty());
    // Asks whether the key exists at all, not whether it is zero: closing the dialog either way
    // must leave no trace in the store.
    EXPECT_FALSE(run.platform->store().has("rated"));
    run.dialog().showUnlessRated();
    EXPECT_TRUE(run.dialog().showing());
}

TEST_F(RatePromptDialog, AtEveryWindowShapeTheCardStaysWholeAndItsButtonsTakeTaps) {
    GameRun run(storeFile);
    const engine::Vec2 screen{720, 1280};
    run.platform->input().setScreenSize(screen);
    run.dialog().showUnlessRated();
    const engine::ScreenBox card =
        engine::screenBoxOf(*run.dialog().dialog()->child("Card"), screen);
    EXPECT_GE(card.min.x, 0.0f);
    EXPECT_LE(card.max.x, screen.x);
    EXPECT_GE(card.min.y, 0.0f);
    EXPECT_LE(card.max.y, screen.y);
    // Whole, its parts apart and its buttons a finger in size at every window shape.
    for (const engine::Vec2 size : testing_support::layoutSizes()) {
        testing_support::expectScreenLaidOut(*run.dialog().dialog(), size, {"Shade"});
        testing_support::expectScreenLaidOut(*run.dialog().dialog()->child("Card"), size);
        if (HasFailure()) break;
    }
    run.tapDialog("Card/Later");
    EXPECT_FALSE(run.dialog().showing());
}

TEST_F(RatePromptDialog, AskedAgainWhileItShowsItStaysOneDialog) {
    GameRun run(storeFile);
    run.dialog().showUnlessRated();
    run.frame();
    run.dialog().showUnlessRated();
    int dialogs = 0;
    // Looks through every root of the world and not just at the dialog the prompt knows of, so a
    // second one left behind by the repeated request would be counted too.
    run.world->forEachRoot([&](engine::SceneObject& root) {
        for (const engine::Canvas* canvas : root.findInDescendants<engine::Canvas>()) {
            dialogs += canvas->modal ? 1 : 0;
        }
    });
    EXPECT_EQ(dialogs, 1);
    run.tapDialog("Card/Later");
    EXPECT_FALSE(run.dialog().showing()) << "one tap closes it";
}

TEST_F(RatePromptDialog, NothingBehindItTakesPointersOrKeysWhileItShows) {
    GameRun run(storeFile);
    // A screen-wide button of the game, under Enter, as the end-of-race panel's CONTINUE.
    engine::SceneObject& screen = run.world->createObject("Screen");
    // Kept inactive until the canvas, button and shortcut are all set up, then switched on in one
    // go, so none of them comes alive half configured.
    screen.setActive(false);
    screen.add<engine::Canvas>();
    screen.add<engine::EventSystem>();
    engine::SceneObject& behind = run.world->createObject("Behind", &screen);
    auto& rect = behind.add<engine::ScreenRect>();
    // Anchors from 0 to 1 on both axes with no extra size make the box exactly as large as its
    // parent, so a tap anywhere on the screen would land on it.
    rect.anchorMin = engine::Vec2(0.0f);
    rect.anchorMax = engine::Vec2(1.0f);
    rect.size = engine::Vec2(0.0f);
    int clicks = 0;
    behind.add<engine::Button>().addClickHandler([&clicks] { ++clicks; });
    // On the same object as the button, so Enter presses that button and raises the same counter
    // as a tap.
    behind.add<engine::KeyShortcut>().keys = {"Enter"};
    screen.setActive(true);

    run.dialog().showUnlessRated();
    run.tap(*run.dialog().dialog()->child("Card/Title"));  // on the dialog, off its buttons
    // Neither this tap nor Enter may close the dialog either: it has to be showing still after all
    // three attempts.
    run.tap(*run.dialog().dialog()->child("Shade"));
    run.key(engine::Key::Enter);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(run.dialog().showing());

    run.tapDialog("Card/Later");
    run.tap(behind);
    run.key(engine::Key::Enter);
    // One click from the tap and one from Enter, on top of the 0 counted while the dialog was up.
    EXPECT_EQ(clicks, 2) << "once the dialog is gone, the game's buttons work again";
}

}  // namespace
