// The first scene handing over to the next one by itself, with the load's progress on a slider,
// and a start straight into another scene, which the hand-over must not undo.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/TestScenes.h"

namespace {

// Writes three scenes and builds a world over them; index 0 is boot, the one written first. Boot
// holds a SceneLoader that names menu as the next scene and the slider at Canvas/Bar as its
// progress display. The world is declared last, so it is destroyed before the registry and the
// scenes it was built from.
class SceneHandOver : public testing::Test {
protected:
    SceneHandOver() {
        engine::registerUiComponents(registry);
        scenes.write("boot", R"({"objects": [
            {"name": "Loader", "components": [
              {"type": "SceneLoader", "fields": {"scene": "menu", "progress": "Canvas/Bar"}}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Bar", "components": [{"type": "ScreenRect"}, {"type": "Slider"}]}]}]})");
        // Forty-one objects with the first one; at eight a frame they need about six frames, clear
        // of the three the test asks to exceed.
        std::string menu = R"({"objects": [{"name": "Menu"})";
        for (int i = 0; i < 40; ++i) menu += R"(, {"name": "o)" + std::to_string(i) + R"("})";
        scenes.write("menu", menu + "]}");
        scenes.write("race", R"({"objects": [{"name": "Race"}]})");
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        world->setSceneObjectsPerFrame(8);
    }
    std::string scene() const { return world->activeScene()->name(); }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    std::unique_ptr<engine::World> world;
};

TEST_F(SceneHandOver, TheFirstSceneLoadsTheNextOverFramesAndShowsHowFarItHasGot) {
    ASSERT_TRUE(world->loadSceneNow(0));
    // Points into the boot scene, so the loop reads it only while boot is active, and before the
    // frame that may replace it.
    const engine::Slider* bar = world->findObject("Canvas/Bar")->find<engine::Slider>();
    float shownBefore = 0.0f;
    int frames = 0;
    // The cap ends the loop if the hand-over never comes.
    while (scene() == "boot" && frames < 100) {
        shownBefore = bar->value();
        world->runFrame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(scene(), "menu");
    EXPECT_GT(frames, 3) << "spread over frames";
    EXPECT_GT(shownBefore, 0.3f) << "the bar followed the load";
}

TEST_F(SceneHandOver, AStartStraightIntoAnotherSceneStaysThere) {
    ASSERT_TRUE(world->loadSceneNow(0));
    ASSERT_TRUE(world->loadSceneNow("race"));
    // Far more frames than the menu needs, so a hand-over still pending from boot would show.
    for (int i = 0; i < 30; ++i) world->runFrame(1.0f / 60.0f);
    EXPECT_EQ(scene(), "race");
}

}  // namespace
