#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>

#include "engine/app/BugReport.h"
#include "engine/app/BugReportCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataFolder.h"
#include "engine/app/LoopPace.h"
#include "engine/app/Platform.h"
#include "engine/app/SceneShownLog.h"
#include "engine/app/Session.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ScreenNotice.h"

namespace engine {

namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

bool displayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // SDL_VIDEODRIVER names a driver that needs no display server (offscreen, for tests).
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void reportBugOnRequest(World& world, Platform& platform, const std::filesystem::path& dataFolder);

void runFrames(World& world, Platform& platform, const std::filesystem::path& dataFolder,
               const AppOptions& options, SceneShownLog& shown) {
    // Without a frame count the run lasts until it is stopped, at the pace of a real display.
    const bool paced = !options.frames;
    auto nextFrame = std::chrono::steady_clock::now();
    const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(kHeadlessFrameSeconds));
    for (uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (stopRequested || world.quitRequested()) break;
        world.runFrame(kHeadlessFrameSeconds * options.fastForward);
        shown.afterFrame(world);
        reportBugOnRequest(world, platform, dataFolder);
        if (paced) {
            nextFrame += frameLength;
            std::this_thread::sleep_until(nextFrame);
        }
    }
}

// The number after the highest screenshot already in `folder`, so that a new run never writes over
// the pictures of an earlier one.
int nextScreenshotNumber(const std::filesystem::path& folder) {
    int highest = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        int number = 0;
        char tail[8] = {};
        if (std::sscanf(name.c_str(), "horse-racing-%d.%4s", &number, tail) == 2 &&
            std::string_view(tail) == "png") {
            highest = std::max(highest, number);
        }
    }
    return highest + 1;
}

// F12 keeps a picture of the frame in the progress folder's screenshots/, numbered on from the
// pictures already there.
void saveScreenshotOnRequest(World& world, Renderer& renderer, const InputState& input,
                             const std::filesystem::path& dataFolder, int& next) {
    if (!input.keyWentDown(Key::F12)) return;
    if (dataFolder.empty()) {
        world.log().warning("screenshots are kept with the progress, which has no folder here");
        return;
    }
    const std::filesystem::path folder = dataFolder / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (next == 0) next = nextScreenshotNumber(folder);
    char name[32];
    std::snprintf(name, sizeof name, "horse-racing-%03d.png", next++);
    const std::filesystem::path file = folder / name;
    const std::string error = renderer.writeScreenshot(file);
    if (error.empty()) {
        world.log().info("screenshot " + file.string());
    } else {
        world.log().error("the screenshot was not written: " + error);
    }
}

// F9 writes a bug report into the progress folder and says where, on the screen and in the log.
void reportBugOnRequest(World& world, Platform& platform, const std::filesystem::path& dataFolder) {
    if (!platform.input().keyWentDown(Key::F9)) return;
    const BugReportResult report = writeBugReport(
        world, platform.store(), platform.replayRecorder(), platform.renderer(), dataFolder);
    if (!report.error.empty()) {
        world.log().error("the bug report was not written: " + report.error);
        ScreenNotice::show(world, "The bug report was not written: " + report.error);
        return;
    }
    world.log().info("bug report written to " + report.folder.string());
    ScreenNotice::show(world, "Bug report written to " + report.folder.string());
}

// Frames at the pace of the display (or of 60 a second where there is no vsync), each one
// advancing the game by the real time since the last (times the fast-forward factor); none while
// the window is hidden or minimised, and fewer while game time stands still (see LoopPace).
void runWindowFrames(World& world, Platform& platform, const std::filesystem::path& dataFolder,
                     const AppOptions& options, SceneShownLog& shown) {
    Window& window = *platform.window();
    InputState& input = platform.input();
    int screenshots = 0;  // the next number, found at the first screenshot
    using Clock = LoopPace::Clock;
    const bool paced = !options.frames && !window.vsync();
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<float>(kHeadlessFrameSeconds));
    LoopPace pace(Clock::now());
    for (uint64_t frame = 0; !options.frames || frame < *options.frames;) {
        if (stopRequested || world.quitRequested()) break;
        const Window::Happenings happened = window.pumpEvents(input);
        if (happened.focusLost) {
            world.log().info("the window went to the background");
            world.deliverFocusLost();
        }
        if (happened.closeRequested) break;
        const auto started = Clock::now();
        // A run of a fixed frame count (a test, a recording) keeps every frame.
        const bool still = world.clock().timeScale() == 0.0f && !options.frames;
        const LoopPace::Step step =
            pace.next({window.hidden(), still && !happened.anyEvent}, started);
        if (!step.runFrame) {
            window.waitForEvents(step.waitMilliseconds);
            continue;
        }
        world.runFrame(step.frameSeconds * options.fastForward);
        shown.afterFrame(world);
        if (platform.renderer()) {
            saveScreenshotOnRequest(world, *platform.renderer(), input, dataFolder, screenshots);
        }
        reportBugOnRequest(world, platform, dataFolder);
        if (paced) std::this_thread::sleep_until(started + frameLength);
        ++frame;
    }
}

// Returns false when a picture was asked for but could not be written.
bool writeScreenshot(World& world, Platform& platform, const AppOptions& options) {
    if (!options.screenshot) return true;
    if (!platform.renderer()) {
        world.log().warning("no screenshot is written without a window");
        return true;
    }
    const std::string error = platform.renderer()->writeScreenshot(*options.screenshot);
    if (error.empty()) return true;
    world.log().error("the screenshot was not written: " + error);
    return false;
}

std::vector<CommandSwitch> commandSwitches(const ApplicationInfo& info) {
    std::vector<CommandSwitch> switches;
    for (const ApplicationInfo::Switch& s : info.switches) switches.push_back(s.described);
    return switches;
}

int wrongCommandLine(const ApplicationInfo& info, const std::string& error) {
    std::fprintf(stderr, "%s: %s\n\n%s", info.name.c_str(), error.c_str(),
                 usageText(info.name, commandSwitches(info)).c_str());
    return 2;
}

// Said at start, so that a broken build is plain before a player reaches the missing scene (which
// then fails to load and leaves the current one in place).
void reportMissingScenes(World& world) {
    for (const std::string& scene : world.build().scenes) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(world.build().sceneFile(scene), error)) {
            world.log().error("the build names the scene '" + scene + "', but its file " +
                              world.build().sceneFile(scene).string() + " is missing");
        }
    }
}

// Names the scenes the build has when `scene` is not one of them; empty when it is.
std::string unknownScene(const BuildSettings& build, const std::string& scene) {
    if (build.sceneIndex(scene)) return {};
    std::string known;
    for (const std::string& name : build.scenes) known += (known.empty() ? "" : ", ") + name;
    return "--scene '" + scene + "' is not in the build (its scenes: " + known + ")";
}

int run(const AppOptions& options, const ApplicationInfo& info,
        SceneShownLog::Clock::time_point started) {
    BuildSettingsResult build = loadProgramBuildSettings({});
    if (!build.settings) {
        std::fprintf(stderr, "%s: %s\n", info.name.c_str(), build.error.c_str());
        return 1;
    }
    if (options.scene) {
        if (std::string error = unknownScene(*build.settings, *options.scene); !error.empty()) {
            return wrongCommandLine(info, error);
        }
    }
    build.settings->programVersion = info.version;
    build.settings->programCommit = info.commit;
    SessionOptions sessionOptions;
    sessionOptions.build = std::move(build.settings);
    sessionOptions.registerComponents = info.registerComponents;
    sessionOptions.seed = options.seed ? *options.seed : freshSeed();
    sessionOptions.logLevel = options.logLevel;
    sessionOptions.headless = options.headless;
    sessionOptions.window.title = info.name + " " + info.version;
    sessionOptions.window.width = options.windowSize.width;
    sessionOptions.window.height = options.windowSize.height;
    sessionOptions.window.fullscreen = options.fullscreen;
    sessionOptions.window.gl = options.gl;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.ads = options.ads;
    sessionOptions.userDataFolder = true;
    if (options.script) {
        // Read before anything opens, so a bad script changes nothing; its error (logged with
        // the line) makes a wrong command line.
        Log scriptLog;
        sessionOptions.inputScript = InputScript::load(*options.script, scriptLog);
        if (!sessionOptions.inputScript) {
            return wrongCommandLine(info,
                                    "--script '" + options.script->string() + "' cannot be played");
        }
    }
    std::string error;
    const std::unique_ptr<Session> session = Session::open(sessionOptions, error);
    if (!session) {
        // The build settings were read above: what is left to fail is the window.
        std::fprintf(stderr, "%s: %s%s\n", info.name.c_str(), error.c_str(),
                     options.headless ? "" : "; --headless runs without a window");
        return 1;
    }
    World& world = session->world();
    world.log().debug("random seed " + std::to_string(sessionOptions.seed));
    reportMissingScenes(world);
    // The first scene always comes first, even when another is asked for: what it keeps across
    // loads (the player's progress) is what every later scene relies on.
    if (!world.loadSceneNow(0)) return 1;
    if (info.atStart) info.atStart(world);
    if (options.scene && !world.loadSceneNow(*options.scene)) return 1;
    for (const std::string& given : options.switches) {
        for (const ApplicationInfo::Switch& s : info.switches) {
            if (s.described.name == given && s.apply) s.apply(world);
        }
    }

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    Platform& platform = session->platform();
    if (platform.window()) {
        SceneShownLog shown(started);
        runWindowFrames(world, platform, session->dataFolder(), options, shown);
    } else {
        SceneShownLog shown(started);
        runFrames(world, platform, session->dataFolder(), options, shown);
    }
    const bool pictured = writeScreenshot(world, platform, options);
    world.quit();
    // Anything written since the last save (the tutorial flag) reaches the disk on the way out.
    platform.store().flush();
    return pictured ? 0 : 1;
}

}  // namespace

int runApplication(int argc, const char* const* argv, const ApplicationInfo& info) {
    const auto started = SceneShownLog::Clock::now();
    if (argc > 1 && std::string_view(argv[1]) == "bug-report") {
        return runBugReportCommand(
            std::span<const char* const>(argv + 2, static_cast<size_t>(argc - 2)), info);
    }
    if (argc > 1) {
        if (auto command = info.subcommands.find(std::string_view(argv[1]));
            command != info.subcommands.end()) {
            return command->second(
                std::span<const char* const>(argv + 2, static_cast<size_t>(argc - 2)));
        }
    }
    const std::vector<CommandSwitch> switches = commandSwitches(info);
    const CommandLine line = parseCommandLine(
        std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)), switches);
    switch (line.action) {
        case CommandLine::Action::Help: {
            // The build settings say whether this is a development build; a help that cannot
            // read them lists no development keys rather than failing.
            const BuildSettingsResult build = loadProgramBuildSettings({});
            const bool development = build.settings && build.settings->development;
            std::fputs(usageText(info.name, switches,
                                 development ? std::span<const KeyHelp>(info.developmentKeys)
                                             : std::span<const KeyHelp>{})
                           .c_str(),
                       stdout);
            return 0;
        }
        case CommandLine::Action::Version:
            std::printf("%s %s (commit %s)\n", info.name.c_str(), info.version.c_str(),
                        info.commit.empty() ? "unknown" : info.commit.c_str());
            return 0;
        case CommandLine::Action::Error:
            return wrongCommandLine(info, line.error);
        case CommandLine::Action::Run:
            break;
    }
    AppOptions options = line.options;
    if (options.dataDir) {
        if (std::string error = prepareDataFolder(*options.dataDir); !error.empty()) {
            return wrongCommandLine(info, error);
        }
    }
    if (!options.headless && !displayAvailable()) {
        std::fprintf(stderr,
                     "%s: there is no display to open the window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set); --headless runs without a window\n",
                     info.name.c_str());
        return 1;
    }
    return run(options, info, started);
}

}  // namespace engine
