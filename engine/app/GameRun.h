#pragma once
// A started game and the frames it runs, one at a time, for whichever loop drives it: the
// program's own loop on the desktop, the browser's frames in a page (see FrameLoop). It owns the
// session; finish() ends it with a normal quit, so progress is saved.
//
// In a window each frame advances by the real time since the last (at most 0.1 s), and a hidden
// or minimised window runs none (see LoopPace), and frames come no more often than the game's
// frame rate asks; headless, by 1/60 s.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/LoopPace.h"
#include "engine/app/SceneShownLog.h"
#include "engine/app/Session.h"

namespace engine {

class Window;
class World;

// Everything a game needs to start, read and checked before anything opens; owned, so that a
// page can start the game after main() has returned.
struct GameStart {
    ApplicationInfo info;
    AppOptions options;
    SessionOptions session;
    SceneShownLog::Clock::time_point started;
};

class GameRun {
public:
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    // Opens the session and loads the first scenes; null, with the process exit code, when the
    // game cannot start.
    static std::unique_ptr<GameRun> start(const GameStart& start, int& exitCode);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One time round a window's loop: the window's events, then a frame when LoopPace runs one.
    struct Turn {
        bool stop = false;  // the game ends: quit, closed, stopped or the frame count reached
        bool ranFrame = false;
        LoopPace::Clock::time_point started;  // when the frame began, to pace the next one by
        int waitMilliseconds = 0;             // no frame ran: wait this long for events
    };
    Turn windowTurn();
    // One headless frame; false, running none, when the game ends.
    bool headlessFrame();

    World& world();
    // Null when headless.
    Window* window();
    // Frames must be spaced out by the loop itself (no vsync, or headless), not when a frame
    // count is asked for, which runs as fast as it can.
    bool paced() const;
    // How many frames a second the game asks a window's loop for.
    int framesPerSecond() const;
    // The page or window went out of sight and may not come back (a phone's browser may end a
    // hidden page): the game hears that it lost the focus, and the store is written out.
    void wentOutOfSight();
    // The asked-for screenshot, the quit and the last write of the store; the exit code.
    int finish();

private:
    // One frame of the world, timed by the "scene … on screen" log, at the run's fast-forward.
    void runWorldFrame(World& world, float seconds);
    GameRun(std::unique_ptr<Session> session, const AppOptions& options,
            SceneShownLog::Clock::time_point started);
    bool ended() const;

    std::unique_ptr<Session> session_;
    AppOptions options_;
    SceneShownLog shown_;
    LoopPace pace_;
    uint64_t frame_ = 0;
    int screenshots_ = 0;  // the next screenshot's number, found at the first one
};

}  // namespace engine
