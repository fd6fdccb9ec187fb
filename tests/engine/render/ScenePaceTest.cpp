// How often the 3D scene is drawn: every frame while game time runs; while it stands still, at
// most every quarter of a second, and at once when the size changes.

#include <gtest/gtest.h>

#include "engine/render/detail/ScenePace.h"

namespace {

using engine::render_detail::ScenePace;
using Scene = ScenePace::Scene;
using std::chrono::milliseconds;

TEST(ScenePace, AStillSceneIsDrawnAFewTimesASecondAndAtOnceOnAResize) {
    const ScenePace::Clock::time_point t0{};
    ScenePace pace;
    struct Step {
        int atMs;
        bool still;
        int width;
        Scene expected;
    };
    const Step steps[] = {
        {0, false, 1280, Scene::Draw},          {16, false, 1280, Scene::Draw},
        {33, true, 1280, Scene::DrawAndKeep},  // paused: drawn once more, and kept
        {50, true, 1280, Scene::ReuseTheKept},  {270, true, 1280, Scene::ReuseTheKept},
        {283, true, 1280, Scene::DrawAndKeep},  // a quarter of a second on
        {300, true, 1280, Scene::ReuseTheKept}, {316, true, 960, Scene::DrawAndKeep},  // resized
        {333, true, 960, Scene::ReuseTheKept},  {350, false, 960, Scene::Draw},        // resumed
        {366, true, 960, Scene::DrawAndKeep},  // paused again: the old copy is not reused
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.atMs) + " ms");
        EXPECT_EQ(
            pace.next(step.still, step.width, step.width * 9 / 16, t0 + milliseconds(step.atMs)),
            step.expected);
    }
    pace.forgetKept();  // the copy could not be put back
    EXPECT_EQ(pace.next(true, 960, 540, t0 + milliseconds(380)), Scene::DrawAndKeep);
}

}  // namespace
