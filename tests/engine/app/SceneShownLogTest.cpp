// One line per scene that comes on screen, with the wait since the scene before it.

#include "engine/app/SceneShownLog.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestScenes.h"

namespace {

std::vector<std::string> shownLines(const engine::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& line : capture.lines()) {
        if (line.text.starts_with("scene '")) lines.push_back(line.text);
    }
    return lines;
}

TEST(SceneShownLog, SaysOnceForEachSceneShownAndNamesTheOneBefore) {
    testing_support::TestScenes scenes;
    scenes.write("boot", R"({"objects": []})");
    scenes.write("menu", R"({"objects": []})");
    engine::ComponentRegistry registry;
    engine::World world(scenes.settings(), registry);
    engine::LogCapture capture(world.log());
    engine::SceneShownLog shown(engine::SceneShownLog::Clock::now());
    auto frame = [&] {
        shown.beforeFrame(world);
        world.runFrame(1.0f / 60);
        shown.afterFrame(world);
    };
    frame();  // nothing loaded yet
    ASSERT_TRUE(world.loadSceneNow("boot"));
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(world.loadSceneNow("menu"));
    frame();
    ASSERT_TRUE(world.loadSceneNow("menu"));  // a reload is a scene shown again
    frame();
    const std::vector<std::string> lines = shownLines(capture);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("scene 'boot' on screen ")) << lines[0];
    EXPECT_NE(lines[0].find(" s after start"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("scene 'menu' on screen "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" s after 'boot' ("), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(" s after 'menu' ("), std::string::npos) << lines[2];
}

// A switch asked for during a frame happens at its end, after that frame drew the old scene: the
// new one is on screen only once the next frame has drawn it.
TEST(SceneShownLog, SaysASceneIsOnScreenAfterTheFrameThatDrewIt) {
    testing_support::TestScenes scenes;
    scenes.write("boot", R"({"objects": []})");
    scenes.write("menu", R"({"objects": []})");
    engine::ComponentRegistry registry;
    engine::World world(scenes.settings(), registry);
    ASSERT_TRUE(world.loadSceneNow("boot"));
    engine::LogCapture capture(world.log());
    engine::SceneShownLog shown(engine::SceneShownLog::Clock::now());
    auto frame = [&] {
        shown.beforeFrame(world);
        world.runFrame(1.0f / 60);
        shown.afterFrame(world);
        return shownLines(capture).size();
    };
    EXPECT_EQ(frame(), 1u);
    world.loadScene("menu");
    EXPECT_EQ(frame(), 1u) << "this frame still drew 'boot'";
    EXPECT_EQ(world.activeScene()->name(), "menu");
    EXPECT_EQ(frame(), 2u);
    EXPECT_TRUE(shownLines(capture)[1].starts_with("scene 'menu' on screen "))
        << shownLines(capture)[1];
}

}  // namespace
