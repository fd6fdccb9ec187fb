#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/app/FrameLoop.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

const auto kFrameLength = std::chrono::duration_cast<LoopPace::Clock::duration>(
    std::chrono::duration<float>(GameRun::kHeadlessFrameSeconds));

// Frames at the game's frame rate, kept by the display where it has vsync and by sleeping where
// it has none; none while the window is hidden or minimised, and fewer while game time stands
// still (see LoopPace).
void runWindowFrames(GameRun& run) {
    Window& window = *run.window();
    const bool paced = run.paced();
    const bool displayPaced = !paced && window.vsync();
    for (;;) {
        const GameRun::Turn turn = run.windowTurn();
        if (turn.stop) break;
        if (!turn.ranFrame) {
            window.waitForEvents(turn.waitMilliseconds);
        } else if (paced) {
            std::this_thread::sleep_until(
                LoopPace::nextFrameAt(turn.started, run.framesPerSecond()));
        } else if (displayPaced) {
            window.paceTo(run.framesPerSecond());
        }
    }
}

// Without a frame count the run lasts until it is stopped, at the pace of a real display.
void runHeadlessFrames(GameRun& run) {
    const bool paced = run.paced();
    auto nextFrame = LoopPace::Clock::now();
    while (run.headlessFrame()) {
        if (paced) {
            nextFrame += kFrameLength;
            std::this_thread::sleep_until(nextFrame);
        }
    }
}

}  // namespace

int runFrameLoop(GameStart start) {
    int exitCode = 0;
    const std::unique_ptr<GameRun> run = GameRun::start(start, exitCode);
    if (!run) return exitCode;
    if (run->window()) {
        runWindowFrames(*run);
    } else {
        runHeadlessFrames(*run);
    }
    return run->finish();
}

bool displayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace engine
