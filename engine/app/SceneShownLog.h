#pragma once
// Says when each scene is first on screen, and how long after the one before it: one info line
// per scene switch, such as "scene 'game' on screen 0.41 s after 'loading' (4.92 s since start)".
// These are the waits a player sits through (start-up, a menu to a race), measured on the real
// clock from the end of the frame that drew the new scene. A switch happens at the end of a frame,
// after that frame drew the old scene, so the scene counted is the one active as the frame began.

#include <chrono>
#include <string>

namespace engine {

class World;

class SceneShownLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit SceneShownLog(Clock::time_point start) : start_(start), lastShown_(start) {}

    // Before each frame: notes the scene that the frame is to draw.
    void beforeFrame(const World& world);
    // After each frame (drawn, when there is a window).
    void afterFrame(World& world);

private:
    Clock::time_point start_;
    Clock::time_point lastShown_;
    const void* scene_ = nullptr;  // identity only: a reload of the same scene is a new one
    std::string sceneName_;
    // The scene active as the frame began; its name kept, as the switch may destroy it.
    const void* drawing_ = nullptr;
    std::string drawingName_;
};

}  // namespace engine
