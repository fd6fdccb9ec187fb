/*
 * Turns the command line into a request, checks the replay file against this program and rides the
 * race again from the recorded input. The checks run from cheap to costly: arguments, file, build,
 * scene, and only then is a session opened. The ride itself needs a fixed order: the first scene
 * brings the player's progress, the replay's values go onto it, and then the race scene loads and
 * reads them. Frame lengths come from the replay feeder, so the recording and not the clock sets
 * each step.
 */
#include "game/replay/ReplayCommand.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/ReplayFeeder.h"
#include "engine/render/Window.h"
#include "game/GameComponents.h"
#include "game/autopilot/RaceRun.h"
#include "game/progress/PlayerData.h"
#include "game/replay/RaceReplays.h"

namespace game {

namespace {

std::string usage(const std::string& program) {
    return "Usage: " + program +
           " replay FILE [--windowed] [--log-level LEVEL]\n"
           "  FILE          a replay, such as replays/last.replay in the progress folder\n"
           "  --windowed    show the race in a window instead of riding it headless\n";
}

// The next frame's length, and in a window the frame's events and its pace: the window's own
// input is read into a stand-in, so that only the replay moves the race.
std::function<std::optional<float>()> frameSource(engine::Platform& platform, bool& closed) {
    engine::ReplayFeeder& feeder = *platform.replayFeeder();
    engine::Window* window = platform.window();
    // Headless, nothing waits between frames, so the race runs as fast as the machine allows.
    if (!window) return [&feeder] { return feeder.nextFrameSeconds(); };
    // Shared pointers keep these two alive after this function returns, and let the lambda be
    // copied, as std::function requires.
    auto ignored = std::make_shared<engine::InputState>();
    auto last =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    return [&feeder, window, ignored, last, &closed]() -> std::optional<float> {
        const std::optional<float> seconds = feeder.nextFrameSeconds();
        if (!seconds) return std::nullopt;
        // The wait counts from the last frame's start: with a recorded 0.020 s and 0.012 s spent
        // on work, it sleeps about 0.008 s. A late frame does not sleep at all, and as `last` is
        // then set to now, the delay is not made up by hurrying later frames.
        std::this_thread::sleep_until(*last + std::chrono::duration<float>(*seconds));
        *last = std::chrono::steady_clock::now();
        // Events are pumped even though their input is dropped, since this is how a close request
        // is noticed.
        if (window->pumpEvents(*ignored).closeRequested) {
            closed = true;
            return std::nullopt;
        }
        return seconds;
    };
}

}  // namespace

int runReplay(const ReplayRequest& request, std::FILE* out) {
    engine::SessionOptions sessionOptions;
    sessionOptions.programFolder = request.programFolder;
    sessionOptions.registerComponents = registerGameComponents;
    sessionOptions.logLevel = request.logLevel;
    sessionOptions.headless = !request.windowed;
    sessionOptions.window.title = "horse-racing replay";
    sessionOptions.window.width = static_cast<int>(request.replay.screen.x);
    sessionOptions.window.height = static_cast<int>(request.replay.screen.y);
    sessionOptions.replay = request.replay;
    // The ads of a window would cover the race differently each time.
    sessionOptions.ads = engine::AdNetworkChoice::None;
    // The build goes into the session options, so it has to be known before the session opens.
    sessionOptions.build =
        programBuild(request.programFolder, request.version, request.commit, "replay");
    if (!sessionOptions.build) return 1;
    std::string error;
    const std::unique_ptr<engine::Session> session = engine::Session::open(sessionOptions, error);
    if (!session) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 1;
    }
    engine::World& world = session->world();
    // Without a window nobody sees the horses' poses, so the animation system is told not to work
    // them out.
    if (!session->platform().window()) {
        if (auto* animation = world.service<engine::AnimationSystem>()) {
            animation->setPosing(false);
        }
    }
    // PlayerData::instance is set only once a scene has created it, so the first scene loads
    // before any progress can be applied.
    if (!world.loadSceneNow(0) || !PlayerData::instance) {
        std::fprintf(stderr, "replay: the first scene did not bring the player's progress\n");
        return 1;
    }
    if (std::string wrong = applyRaceProgress(request.replay, *PlayerData::instance);
        !wrong.empty()) {
        std::fprintf(stderr, "replay: %s\n", wrong.c_str());
        return 2;
    }
    // Loaded after the progress is in place; the other way round the race would start from the
    // values the first scene brought.
    if (!world.loadSceneNow(request.replay.scene)) return 1;
    bool closed = false;
    const int status = rideRace(world, frameSource(session->platform(), closed), out);
    world.quit();
    // Closing the window is the viewer's choice, so it gives 0 even though the race was cut short.
    return closed ? 0 : status;
}

int runReplayCommand(std::span<const char* const> arguments, const std::string& program,
                     const std::string& version, const std::string& commit) {
    ReplayRequest request;
    request.version = version;
    request.commit = commit;
    std::optional<std::filesystem::path> file;
    std::string error;
    // Stops at the first error, so that is the one reported; --help wins only when it comes before
    // it.
    for (size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage(program).c_str(), stdout);
            return 0;
        }
        if (argument == "--windowed") {
            request.windowed = true;
        } else if (argument == "--log-level") {
            // The ++i takes the level along with its option, so the loop does not read it as the
            // file. With nothing after the option the level stays empty and gives the same error
            // as an unknown one.
            const auto level =
                i + 1 < arguments.size() ? engine::parseLogLevel(arguments[++i]) : std::nullopt;
            if (!level) error = "--log-level needs trace, debug, info, warning, error or off";
            // Only the first plain argument becomes the file; a second one, like an empty argument
            // or an unknown option, falls through to the error below.
            if (level) request.logLevel = *level;
        } else if (!argument.empty() && argument[0] != '-' && !file) {
            file = std::filesystem::path(argument);
        } else {
            error = "unknown argument '" + std::string(argument) + "'";
        }
    }
    if (error.empty() && !file) error = "a replay file is required";
    if (!error.empty()) {
        std::fprintf(stderr, "%s replay: %s\n\n%s", program.c_str(), error.c_str(),
                     usage(program).c_str());
        return 2;
    }
    engine::ReplayRead read = engine::loadReplay(*file);
    if (!read.replay) {
        std::fprintf(stderr, "%s replay: %s\n", program.c_str(), read.error.c_str());
        return 2;
    }
    // Must be put together exactly as the replay's build string is, as the two are compared whole:
    // version 1.2 without a commit gives "1.2 unknown".
    const std::string build = version + " " + (commit.empty() ? "unknown" : commit);
    if (read.replay->build != build) {
        std::fprintf(stderr,
                     "%s replay: %s was recorded by build %s; this is build %s, which may ride "
                     "it differently, so it is not replayed\n",
                     program.c_str(), file->string().c_str(), read.replay->build.c_str(),
                     build.c_str());
        return 2;
    }
    if (read.replay->scene != kRaceScene) {
        std::fprintf(stderr, "%s replay: %s is of scene '%s', not of the race scene '%s'\n",
                     program.c_str(), file->string().c_str(), read.replay->scene.c_str(),
                     kRaceScene);
        return 2;
    }
    // Moved out last, because the messages above still read the replay.
    request.replay = std::move(*read.replay);
    return runReplay(request, stdout);
}

}  // namespace game
