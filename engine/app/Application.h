#pragma once
// The program around the world: reads the command line and the build settings, opens the
// settings store, starts at the first scene of the build and runs the frame loop until the game
// quits, the frame count is reached or the process is asked to stop (SIGINT, SIGTERM); each of
// those ends with a normal quit, so progress is saved.

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>

namespace engine {

class ComponentRegistry;

struct ApplicationInfo {
    std::string name;  // the program name shown in messages and the usage text
    std::string version;
    std::function<void(ComponentRegistry&)> registerComponents;
    // Commands named by the first argument (`horse-racing race ...`); each gets the arguments
    // after its name and returns the exit code.
    std::map<std::string, std::function<int(std::span<const char* const>)>, std::less<>>
        subcommands;
};

// Returns the process exit code: 0 after a normal run, 1 when the game cannot start (a broken
// build settings file or first scene), 2 for a wrong command line.
int runApplication(int argc, const char* const* argv, const ApplicationInfo& info);

// The folder of the running executable; scenes and assets are found next to it.
std::filesystem::path executableFolder();

}  // namespace engine
