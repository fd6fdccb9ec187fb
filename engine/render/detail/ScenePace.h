#pragma once
// Private to engine/render: how often the 3D scene is drawn. While game time stands still (the
// time scale is 0: a paused race, a finished one, an ad, the tutorial) nothing in the scene moves
// but what code moves at once, so the scene is drawn at most every kStillRedrawSeconds of real
// time, and the frames between put a fresh interface over the copy of the last one. A change of
// size draws it at once.

#include <chrono>

namespace engine::render_detail {

class ScenePace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kStillRedrawSeconds = 0.25;

    enum class Scene {
        Draw,          // time runs: drawn as every frame
        DrawAndKeep,   // time stands still: drawn, and a copy kept for the frames to come
        ReuseTheKept,  // time stands still and the copy is recent enough
    };

    Scene next(bool timeStill, int width, int height, Clock::time_point now);
    // The copy could not be kept or put back: the next still frame draws the scene again.
    void forgetKept() { kept_ = false; }

private:
    bool kept_ = false;
    int width_ = 0;
    int height_ = 0;
    Clock::time_point keptAt_{};
};

}  // namespace engine::render_detail
