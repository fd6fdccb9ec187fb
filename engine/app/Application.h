#pragma once
// The program around the world: reads the command line and the build settings, opens the
// settings store, starts at the first scene of the build and runs the frame loop until the game
// quits, the frame count is reached, the window is closed or the process is asked to stop
// (SIGINT, SIGTERM); each of those ends with a normal quit, so progress is saved. In a window
// each frame advances by the real time since the last (at most 0.1 s), and a hidden or
// minimised window runs none (see LoopPace); headless, by 1/60 s. In a page the browser runs the
// frames and this returns once they are handed over (see FrameLoop).

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace engine {

class ComponentRegistry;
class World;

struct ApplicationInfo {
    std::string name;     // the program name shown in messages and the usage text
    std::string version;  // the project's version, "0.1.0"
    std::function<void(ComponentRegistry&)> registerComponents;
    // Commands named by the first argument (`horse-racing race ...`); each gets the arguments
    // after its name and returns the exit code.
    std::map<std::string, std::function<int(std::span<const char* const>)>, std::less<>>
        subcommands;
    // The program's own switches (`--autopilot`); each given switch's action runs once the first
    // scenes have loaded, before the first frame.
    struct Switch {
        CommandSwitch described;
        std::function<void(World&)> apply;
    };
    std::vector<Switch> switches;
    // Keys that only a development build has; --help lists them when the build is one.
    std::vector<KeyHelp> developmentKeys;
    // The commit the program was built from; --version shows it beside the version.
    std::string commit;
    // Runs once the first scene has loaded, before the switches' actions (the game watches its
    // races for replays here).
    std::function<void(World&)> atStart;
};

// Returns the process exit code: 0 after a normal run, 1 when the game cannot start (a broken
// build settings file or first scene) or the asked-for screenshot cannot be written, 2 for a
// wrong command line (a --data-dir that cannot be a folder and a --scene that is not in the build
// among them), before anything runs.
int runApplication(int argc, const char* const* argv, const ApplicationInfo& info);

}  // namespace engine
