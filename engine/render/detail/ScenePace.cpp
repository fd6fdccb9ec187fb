/*
 * Picks each frame's way of drawing from the clock and the size of the kept copy.
 */
#include "engine/render/detail/ScenePace.h"

namespace engine::render_detail {

ScenePace::Scene ScenePace::next(bool timeStill, int width, int height, Clock::time_point now) {
    if (!timeStill) {
        kept_ = false;
        return Scene::Draw;
    }
    const bool recent = std::chrono::duration<double>(now - keptAt_).count() < kStillRedrawSeconds;
    if (kept_ && recent && width == width_ && height == height_) return Scene::ReuseTheKept;
    // Set before the caller has copied anything, hence forgetKept() for a failed copy.
    kept_ = true;
    width_ = width;
    height_ = height;
    keptAt_ = now;
    return Scene::DrawAndKeep;
}

}  // namespace engine::render_detail
