// The menu controller's swipes and earn button, and the menu scene's small components: the
// tutorial, Restart and the decorative horses' course.

#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/store/SettingsStore.h"
#include "game/race/NavMeshMover.h"
#include "tests/game/menus/MenuScene.h"

namespace {

using engine::AdKind;
using engine::Vec2;
using menu_testing::MenuScene;

// One row of the table below: a press at `from`, a release at `to`, and how often each handler
// list must be invoked for it.
struct Swipe {
    const char* name;
    Vec2 from;
    Vec2 to;
    int left;   // MoveToLeft invocations
    int right;  // MoveToRight invocations
};

class Swipes : public MenuScene, public testing::WithParamInterface<Swipe> {};

// The counting handlers are added beside those already in the lists. They hold references to local
// variables, so they must not be invoked once the test body has returned. Checking both counts
// also catches a swipe reported in both directions.
TEST_P(Swipes, AreHorizontalTravelsOfMoreThanFiftyPixels) {
    start();
    int left = 0;
    int right = 0;
    controller->MoveToLeft.add([&] { ++left; });
    controller->MoveToRight.add([&] { ++right; });
    swipe(GetParam().from, GetParam().to);
    EXPECT_EQ(left, GetParam().left);
    EXPECT_EQ(right, GetParam().right);
}

// The limit is exclusive: 400 to 350 is 50 pixels and does nothing, 400 to 349 is 51 and counts.
// Only the horizontal part matters, so a drag of 950 pixels down the y axis with 30 across is no
// swipe, while 100 to the left with 600 along y still is.
INSTANTIATE_TEST_SUITE_P(MenuController, Swipes,
                         testing::Values(Swipe{"FiftyLeft", {400, 300}, {350, 300}, 0, 0},
                                         Swipe{"FiftyOneLeft", {400, 300}, {349, 300}, 1, 0},
                                         Swipe{"FiftyRight", {400, 300}, {450, 300}, 0, 0},
                                         Swipe{"FiftyOneRight", {400, 300}, {451, 300}, 0, 1},
                                         Swipe{"LongVerticalDrag", {400, 50}, {430, 1000}, 0, 0},
                                         Swipe{"LeftAndUp", {400, 300}, {300, 900}, 1, 0}),
                         [](const testing::TestParamInfo<Swipe>& row) {
                             // GoogleTest makes this part of the test's name, so every row's name
                             // must be unique and hold only letters, digits and underscores.
                             return std::string(row.param.name);
                         });

using EarnButton = MenuScene;

// Follows two videos, one that earns its reward and one that is closed early. The gold is compared
// before and after the close, which shows that the payment belongs to the reward and that closing
// the ad adds nothing.
TEST_F(EarnButton, PaysSeventyGoldPerCompletedRewardAndSavesThemAtOnce) {
    start();
    ads.finishInitialising();
    frames();
    open();
    EXPECT_FALSE(button("Earn").interactable);  // no rewarded ad ready on this opening
    // Earn was off on the first opening, so the screen is hidden while the ad finishes loading and
    // then shown again, and that new showing has to find the ad ready.
    screenObject->setActive(false);
    ads.finishLoad(AdKind::Rewarded, "unit-r");
    show();
    ASSERT_TRUE(button("Earn").interactable);
    const int32_t before = data->gold;

    button("Earn").click();
    frames();
    ASSERT_TRUE(ads.earnReward());
    frames();
    EXPECT_EQ(data->gold, before + 70);
    EXPECT_EQ(text("Gold"), std::to_string(before + 70));
    {
        // Opens the store file afresh with its own log, so the values come from what was written
        // to disk and not from the running game's memory. The ad is still open here, so the save
        // cannot have waited for its close.
        engine::Log log;
        const auto stored = engine::SettingsStore::open(storeFile(), log);
        EXPECT_EQ(stored->get("GoldCurrent"), before + 70);
        EXPECT_EQ(stored->get("recordVideoGold"), 70);
    }
    ASSERT_TRUE(ads.closeAd());
    frames();
    EXPECT_EQ(data->gold, before + 70);

    // The next video is closed before its reward: nothing more.
    ASSERT_TRUE(ads.finishLoad(AdKind::Rewarded, "unit-r"));
    frames();
    button("Earn").click();
    frames();
    // Closed without earnReward(), so both the gold and the total earned from videos must stay at
    // 70 above and 70.
    ASSERT_TRUE(ads.closeAd());
    frames();
    EXPECT_EQ(data->gold, before + 70);
    EXPECT_EQ(data->records.videoGold, 70);
}

// The scene changes between the press and the reward, so paying may not rely on anything that
// belongs to the menu. The player data is still read through the same pointer afterwards and
// therefore has to outlive the menu scene.
TEST_F(EarnButton, ARewardReportedAfterTheMenuHasGoneStillPaysAndSaves) {
    start();
    ads.finishInitialising();
    frames();
    ads.finishLoad(AdKind::Rewarded, "unit-r");
    open();
    const int32_t before = data->gold;
    button("Earn").click();
    button("Loading").click();  // LoadScene("loading")
    frames();
    ASSERT_EQ(world->activeScene()->name(), "loading");
    ASSERT_TRUE(ads.earnReward());
    frames();
    EXPECT_EQ(data->gold, before + 70);
    engine::Log log;
    // Reads the file again through a new store: the reward must be saved even though no menu is
    // left to do it.
    EXPECT_EQ(engine::SettingsStore::open(storeFile(), log)->get("GoldCurrent"), before + 70);
}

// Starts with a comma because it is spliced in after the menu's other scene objects. The panel is
// inactive in the text, so when the test finds it active, the Tutorial component must have shown
// it.
const std::string kTutorial = R"(,
    {"name": "Tutorial", "components": [{"type": "Tutorial", "fields": {"TutorialPanel": "Tutorial/Panel"}}],
     "children": [{"name": "Panel", "active": false, "children": [{"name": "Close", "components": [
        {"type": "Button", "fields": {"onClick": [
            {"target": "Tutorial", "component": "Tutorial", "action": "OnCloseButtonClick"}]}}]}]}]})";

using TutorialPanel = MenuScene;

TEST_F(TutorialPanel, FreezesTheGameUntilClosedAndStaysAwayOnceSeen) {
    start(menuText(8, kTutorial));
    engine::SceneObject* panel = world->findObject("Tutorial/Panel");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    open();
    // Two seconds is longer than the glide takes at normal speed. With the time scale at 0 the
    // camera may not move at all, hence the exact comparison that follows.
    seconds(2.0f);
    EXPECT_EQ(camera().position(), menu_testing::kCameraStart);  // the glide waits

    world->findObject("Tutorial/Panel/Close")->find<engine::Button>()->click();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_TRUE(data->tutorialShow);
    // The flag must be both in the player data and in the store, where it is kept as 1.
    EXPECT_EQ(platform->store().get("tutorialShow"), 1);
    seconds(1.1f);
    EXPECT_NE(camera().position(), menu_testing::kCameraStart);

    // Loads the menu a second time in the same world. The panel is looked up again because the
    // earlier pointer belongs to the previous scene's objects.
    ASSERT_TRUE(world->loadSceneNow("menu"));
    frames();
    EXPECT_FALSE(world->findObject("Tutorial/Panel")->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
}

TEST_F(MenuScene, RestartLoadsTheFirstSceneOfTheBuild) {
    start(menuText(8, R"(, {"name": "Restart", "components": [{"type": "Restart"},
        {"type": "Button", "fields": {"onClick": [
            {"target": "Restart", "component": "Restart", "action": "OnRestartButtonClick"}]}}]})"));
    // A marker value: Restart goes to the first scene directly, so it must neither use this name
    // nor overwrite it, and the player data has to be the same object afterwards.
    data->loadSceneName = "kept";
    world->findObject("Restart")->find<engine::Button>()->click();
    frames();
    EXPECT_EQ(world->activeScene()->name(), "first");
    EXPECT_EQ(game::PlayerData::instance.get(), data);
    EXPECT_EQ(data->loadSceneName, "kept");
}

TEST_F(MenuScene, MenuBotControllerHandsEveryMoverTheCourseBeforeItsFirstFrame) {
    // The movers come first in the hierarchy, so they are created before the controller.
    start(menuText(8, R"(,
        {"name": "Bot1", "components": [{"type": "NavAgent"},
            {"type": "NavMeshMover", "fields": {"maxSpeed": 5}}]},
        {"name": "Bot2", "components": [{"type": "NavAgent"},
            {"type": "NavMeshMover", "fields": {"maxSpeed": 6}}]},
        {"name": "Course", "children": [{"name": "c0", "position": [0, 0, 100]},
            {"name": "c1", "position": [100, 0, 100]}, {"name": "c2", "position": [100, 0, 0]}]},
        {"name": "Bots", "components": [{"type": "MenuBotController", "fields": {
            "checkpoints": ["Course/c0", "Course/c1", "Course/c2"], "movers": ["Bot1", "Bot2"]}}]})"));
    // Pointers to the checkpoints' own transforms, in the order the controller lists them. The
    // comparison below therefore fails on copies, on a missing point and on a changed order.
    const std::vector<engine::Transform*> course = {&world->findObject("Course/c0")->transform(),
                                                    &world->findObject("Course/c1")->transform(),
                                                    &world->findObject("Course/c2")->transform()};
    for (const char* bot : {"Bot1", "Bot2"}) {
        auto* mover = world->findObject(bot)->find<game::NavMeshMover>();
        EXPECT_EQ(mover->Points, course) << bot;
        // Its first frame headed for the course's first point.
        const auto* agent = world->findObject(bot)->find<engine::NavAgent>();
        // Having the points is not enough: a mover given its course too late could hold the right
        // list and still have spent its first frame without a destination.
        EXPECT_TRUE(agent->hasDestination()) << bot;
        EXPECT_EQ(agent->destination(), course[0]->position()) << bot;
    }
}

// A scene the loading scene cannot load leaves no player on a loading screen for ever: it goes
// back to the build's first scene, which leads into the game again.
TEST_F(MenuScene, TheLoadingSceneGoesBackToTheStartWhenItsSceneCannotBeLoaded) {
    // Puts a scene with a Loading component in place of the fixture's own, so that the scene named
    // in loadSceneName is really tried. The files are all written before start().
    scenes.write("loading",
                 R"({"objects": [{"name": "Loader", "components": [{"type": "Loading"}]}]})");
    scenes.settings().scenes.push_back("gone");  // in the build, but no file
    scenes.write("broken",
                 R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
    start();
    // Three ways to fail: "nowhere" is given neither a file nor a place in the build here, "gone"
    // is listed without a file, and "broken" has a file that names an unknown component type.
    for (const char* scene : {"nowhere", "gone", "broken"}) {
        SCOPED_TRACE(scene);
        // Going back to the menu first keeps a row from passing just because the row before it had
        // already ended in "first".
        ASSERT_TRUE(world->loadSceneNow("menu"));
        data->loadSceneName = scene;
        ASSERT_TRUE(world->loadSceneNow("loading"));
        // Several frames, because trying the named scene, failing and returning to the first one
        // need not all fit into one.
        frames(3);
        EXPECT_EQ(world->activeScene()->name(), "first");
        EXPECT_TRUE(capture->contains(engine::LogLevel::Warning,
                                      "the loading scene goes back to the start of the game"));
    }
}

// Three horses are owned but there are two places, so the third horse's model stays off and a
// warning gives both numbers. The arrows are bounded by the places: Right goes off at index 1,
// although a third horse is owned.
TEST_F(MenuScene, AMenuWithFewerPlacesThanOwnedHorsesShowsThoseItHasRoomFor) {
    start(menuText(2));
    open({0, 1, 2});
    EXPECT_TRUE(capture->contains(engine::LogLevel::Warning,
                                  "the menu scene has 2 horse places for 3 owned horses"));
    EXPECT_TRUE(world->findObject("Horses/h1")->activeSelf());
    EXPECT_FALSE(world->findObject("Horses/h2")->activeSelf()) << "no place to stand on";
    button("Right").click();
    EXPECT_EQ(screen->curHorse, 1);
    EXPECT_FALSE(button("Right").interactable) << "the arrows keep to the places";
}

}  // namespace
