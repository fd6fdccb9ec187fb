/*
 * Compares the scene noted before a frame with the last one logged, and writes a line once the
 * frame that first drew a different one has ended.
 */
#include "engine/app/SceneShownLog.h"

#include <cstdio>

#include "engine/core/World.h"

namespace engine {

namespace {
double secondsBetween(SceneShownLog::Clock::time_point from, SceneShownLog::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}
}  // namespace

void SceneShownLog::beforeFrame(const World& world) {
    const Scene* scene = world.activeScene();
    drawing_ = scene;
    // Copied only for a scene not yet logged, so steady frames copy no string.
    if (scene && scene != scene_) drawingName_ = scene->name();
}

void SceneShownLog::afterFrame(World& world) {
    if (!drawing_ || drawing_ == scene_) return;
    const Clock::time_point now = Clock::now();
    char line[256];
    if (scene_) {
        std::snprintf(line, sizeof line,
                      "scene '%s' on screen %.2f s after '%s' (%.2f s since start)",
                      drawingName_.c_str(), secondsBetween(lastShown_, now), sceneName_.c_str(),
                      secondsBetween(start_, now));
    } else {
        std::snprintf(line, sizeof line, "scene '%s' on screen %.2f s after start",
                      drawingName_.c_str(), secondsBetween(start_, now));
    }
    world.log().info(line);
    scene_ = drawing_;
    sceneName_ = drawingName_;
    // The next wait counts from here: scenes shown 2.00 s and 2.50 s after the start log 0.50 s
    // and 2.50 s for the second.
    lastShown_ = now;
}

}  // namespace engine
