/*
 * Turns the program's arguments into an exit code. Control enters at runApplication, which hands
 * over to the bug report or a named subcommand when the first argument asks for one, and otherwise
 * parses the switches. Help, version and errors are answered on the spot; a run goes on to run(),
 * which loads the build settings, checks the chosen scene against them and moves the gathered
 * session options into the GameStart that runFrameLoop takes. Failures on this path print to
 * stderr and return 2 for a wrong command line, 1 for unusable build settings or a missing
 * display.
 */
#include "engine/app/Application.h"

#include <cstdio>
#include <random>
#include <string_view>

#include "engine/app/BugReportCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataFolder.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/GameRun.h"
#include "engine/app/SceneShownLog.h"
#include "engine/app/Session.h"

namespace engine {

namespace {

uint64_t freshSeed() {
    std::random_device device;
    // Two 32-bit draws make the 64-bit seed, one for each half. The cast has to come before the
    // shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// Copies just the part of each switch that parsing and the usage text need, in the program's
// order; the apply actions stay behind in `info`.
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

// Names the scenes the build has when `scene` is not one of them; empty when it is.
std::string unknownScene(const BuildSettings& build, const std::string& scene) {
    if (build.sceneIndex(scene)) return {};
    std::string known;
    // The separator goes before every name but the first, so scenes A and B read "A, B".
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
    // The scene can be checked only now, as parsing the command line knows nothing of the build's
    // scenes.
    if (options.scene) {
        if (std::string error = unknownScene(*build.settings, *options.scene); !error.empty()) {
            return wrongCommandLine(info, error);
        }
    }
    // Has to happen before the settings are moved into the session options below; `build.settings`
    // is not to be read after that.
    build.settings->programVersion = info.version;
    build.settings->programCommit = info.commit;
    SessionOptions sessionOptions;
    sessionOptions.build = std::move(build.settings);
    sessionOptions.registerComponents = info.registerComponents;
    // A seed from the command line is taken as it is; a fresh one is drawn only when none was
    // given.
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
    // In a page this returns 0 as soon as the browser has the frames, so the game's own exit code
    // reaches the page through hr_page_game_ended instead.
    return runFrameLoop(GameStart{info, options, std::move(sessionOptions), started});
}

}  // namespace

int runApplication(int argc, const char* const* argv, const ApplicationInfo& info) {
    // Taken before any other work, so that time measured from it includes parsing and loading the
    // settings.
    const auto started = SceneShownLog::Clock::now();
    // Tested ahead of the program's own subcommands, so one registered under this name would never
    // be reached.
    if (argc > 1 && std::string_view(argv[1]) == "bug-report") {
        return runBugReportCommand(
            std::span<const char* const>(argv + 2, static_cast<size_t>(argc - 2)), info);
    }
    if (argc > 1) {
        if (auto command = info.subcommands.find(std::string_view(argv[1]));
            command != info.subcommands.end()) {
            // The program and command names are dropped: `game race a b` has argc 4 and passes on
            // the two arguments a and b.
            return command->second(
                std::span<const char* const>(argv + 2, static_cast<size_t>(argc - 2)));
        }
    }
    const std::vector<CommandSwitch> switches = commandSwitches(info);
    // Needs argc to be at least 1, as the program name is skipped and the count is made unsigned.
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
    // Comes after the switch, so asking for help or the version never prepares a folder.
    if (options.dataDir) {
        if (std::string error = prepareDataFolder(*options.dataDir); !error.empty()) {
            return wrongCommandLine(info, error);
        }
    }
    // Headless runs skip the display test altogether, and in a page displayAvailable is always
    // true.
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
