#include "engine/app/Application.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/app/CommandLine.h"
#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void runFrames(World& world, const AppOptions& options) {
    // Without a frame count the run lasts until it is stopped, at the pace of a real display.
    const bool paced = !options.frames;
    auto nextFrame = std::chrono::steady_clock::now();
    const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(kHeadlessFrameSeconds));
    for (uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (stopRequested || world.quitRequested()) break;
        world.runFrame(kHeadlessFrameSeconds);
        if (paced) {
            nextFrame += frameLength;
            std::this_thread::sleep_until(nextFrame);
        }
    }
}

int run(const AppOptions& options, const ApplicationInfo& info) {
    SessionOptions sessionOptions;
    sessionOptions.registerComponents = info.registerComponents;
    sessionOptions.seed = options.seed ? *options.seed : freshSeed();
    sessionOptions.logLevel = options.logLevel;
    sessionOptions.headless = options.headless;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.userDataFolder = true;
    std::string error;
    const std::unique_ptr<Session> session = Session::open(sessionOptions, error);
    if (!session) {
        std::fprintf(stderr, "%s: %s\n", info.name.c_str(), error.c_str());
        return 1;
    }
    World& world = session->world();
    world.log().debug("random seed " + std::to_string(sessionOptions.seed));
    const bool started = options.scene ? world.loadSceneNow(*options.scene) : world.loadSceneNow(0);
    if (!started) return 1;

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    runFrames(world, options);
    world.quit();
    // Anything written since the last save (the tutorial flag) reaches the disk on the way out.
    session->platform().store().flush();
    return 0;
}

}  // namespace

std::filesystem::path executableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

int runApplication(int argc, const char* const* argv, const ApplicationInfo& info) {
    if (argc > 1) {
        if (auto command = info.subcommands.find(std::string_view(argv[1]));
            command != info.subcommands.end()) {
            return command->second(
                std::span<const char* const>(argv + 2, static_cast<size_t>(argc - 2)));
        }
    }
    const CommandLine line =
        parseCommandLine(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(usageText(info.name).c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("%s %s\n", info.name.c_str(), info.version.c_str());
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "%s: %s\n\n%s", info.name.c_str(), line.error.c_str(),
                         usageText(info.name).c_str());
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    AppOptions options = line.options;
    if (!options.headless && !displayAvailable()) {
        std::fprintf(stderr, "%s: no display available; running headless\n", info.name.c_str());
        options.headless = true;
    } else if (!options.headless) {
        std::fprintf(stderr, "%s: this build has no window yet; running headless\n",
                     info.name.c_str());
        options.headless = true;
    }
    return run(options, info);
}

}  // namespace engine
