// One line per scene that comes on screen, with the wait since the scene before it.

#include "engine/app/SceneShownLog.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestScenes.h"

namespace {

TEST(SceneShownLog, SaysOnceForEachSceneShownAndNamesTheOneBefore) {
    testing_support::TestScenes scenes;
    scenes.write("boot", R"({"objects": []})");
    scenes.write("menu", R"({"objects": []})");
    engine::ComponentRegistry registry;
    engine::World world(scenes.settings(), registry);
    engine::LogCapture capture(world.log());
    // The start time is handed in, and the first scene's wait is measured from it because no scene
    // came before.
    engine::SceneShownLog shown(engine::SceneShownLog::Clock::now());
    shown.afterFrame(world);  // nothing loaded yet
    ASSERT_TRUE(world.loadSceneNow("boot"));
    // Three frames of the same scene must give one line. A line for each frame would make five in
    // all: three for boot and one for each load of menu.
    for (int frame = 0; frame < 3; ++frame) shown.afterFrame(world);
    ASSERT_TRUE(world.loadSceneNow("menu"));
    shown.afterFrame(world);
    ASSERT_TRUE(world.loadSceneNow("menu"));  // a reload is a scene shown again
    shown.afterFrame(world);
    std::vector<std::string> lines;
    // Loading scenes may log lines of its own, so only those with this prefix are counted.
    for (const auto& line : capture.lines()) {
        if (line.text.starts_with("scene '")) lines.push_back(line.text);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("scene 'boot' on screen ")) << lines[0];
    EXPECT_NE(lines[0].find(" s after start"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("scene 'menu' on screen "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" s after 'boot' ("), std::string::npos) << lines[1];
    // The reload names 'menu' as the scene before it, although that is also the scene now shown.
    EXPECT_NE(lines[2].find(" s after 'menu' ("), std::string::npos) << lines[2];
}

}  // namespace
