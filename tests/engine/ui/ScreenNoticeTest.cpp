// A notice stays on the screen for its seconds whatever loads meanwhile (a notice shown at start
// is over the first scene, which hands over to the menu at once), and then goes by itself.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/TestScenes.h"

namespace {

TEST(ScreenNotice, StaysAcrossSceneLoadsForItsSecondsThenGoes) {
    engine::ComponentRegistry registry;
    engine::registerUiComponents(registry);
    testing_support::TestScenes scenes;
    scenes.write("boot", R"({"objects": []})");
    scenes.write("menu", R"({"objects": []})");
    engine::World world(scenes.settings(), registry);
    ASSERT_TRUE(world.loadSceneNow("boot"));
    engine::ScreenNotice::show(world, "No saved progress was found", 1.0f);
    ASSERT_TRUE(world.loadSceneNow("menu"));
    world.runFrame(0.5f);
    EXPECT_NE(world.findObject("Screen notice"), nullptr) << "gone with the scene it came over";
    world.runFrame(0.6f);
    world.runFrame(0.1f);
    EXPECT_EQ(world.findObject("Screen notice"), nullptr) << "still there after its seconds";
    world.quit();
}

}  // namespace
