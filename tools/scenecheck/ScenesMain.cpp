// horse-racing-scenes: commands that edit scene files outside the game.
//
//   horse-racing-scenes run-action <scene file> <object path> <Component> <action>
//                                  [--program-folder DIR]
//
// The program folder holds scenes/build.json and assets/ (default: this program's own folder).

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/app/Session.h"
#include "game/GameComponents.h"
#include "tools/scenecheck/SceneAction.h"

namespace {

constexpr const char* kUsage =
    "Usage: horse-racing-scenes run-action <scene file> <object path> <Component> <action>\n"
    "                                      [--program-folder DIR]\n"
    "  Runs a component's no-argument command on a scene file, as the scene editor would, and\n"
    "  keeps its result in the file (e.g. Horses/horse0 HorseView SetMeshAndTexture).\n"
    "  --program-folder DIR  the folder with scenes/build.json and assets/ (default: this\n"
    "                        program's folder)\n";

// Returns the process exit code: 2 for a malformed command line, 1 when the session cannot open or
// the action reports an error, 0 otherwise, including when nothing changed.
int runAction(std::span<const char* const> arguments) {
    tools::SceneActionRequest request;
    std::filesystem::path programFolder;
    std::vector<std::string_view> positional;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--program-folder") {
            // Steps onto the option's value, so the loop does not also take the folder as a
            // positional argument. As the last argument, the option has no value and ends the run
            // here.
            if (++i >= arguments.size()) {
                std::fprintf(stderr, "run-action: --program-folder needs a folder\n\n%s", kUsage);
                return 2;
            }
            programFolder = arguments[i];
        } else {
            // Everything else counts as positional, an unknown option included, so a mistyped
            // option shows up as a wrong count below. The option may stand before, between or
            // after the four.
            positional.push_back(argument);
        }
    }
    if (positional.size() != 4) {
        std::fprintf(stderr, "run-action: needs 4 arguments, got %zu\n\n%s", positional.size(),
                     kUsage);
        return 2;
    }
    // The order is fixed by the usage text: file, object path, component, action.
    request.sceneFile = positional[0];
    request.objectPath = positional[1];
    request.component = positional[2];
    request.action = positional[3];

    engine::SessionOptions options;
    // Stays an empty path when the option was not given.
    options.programFolder = programFolder;
    // The session gets the game's component registration before it opens, since the requested
    // component is one of the game's own types, such as HorseView.
    options.registerComponents = game::registerGameComponents;
    std::string error;
    const std::unique_ptr<engine::Session> session = engine::Session::open(options, error);
    if (!session) {
        std::fprintf(stderr, "run-action: %s\n", error.c_str());
        return 1;
    }
    const tools::SceneActionResult result = tools::runSceneAction(session->world(), request);
    // These lines are printed whether or not the action succeeded, and do not affect the exit
    // code; only `error` does.
    for (const std::string& line : result.errors) std::fprintf(stderr, "  %s\n", line.c_str());
    if (!result.error.empty()) {
        std::fprintf(stderr, "run-action: %s; the file is unchanged\n", result.error.c_str());
        return 1;
    }
    // With no edits the loop below prints nothing, so this line is the only report.
    if (result.edits.empty()) std::printf("nothing changed; the file is unchanged\n");
    for (const std::string& edit : result.edits) std::printf("wrote %s\n", edit.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name, so arguments[0] is the command.
    const std::span<const char* const> arguments(argv + 1, static_cast<size_t>(argc - 1));
    // The empty check must come first, as the other two tests read arguments[0].
    if (arguments.empty() || std::string_view(arguments[0]) == "--help" ||
        std::string_view(arguments[0]) == "-h") {
        // Help that was asked for goes to stdout with code 0; a bare call is a usage error and
        // goes to stderr with code 2.
        std::fputs(kUsage, arguments.empty() ? stderr : stdout);
        return arguments.empty() ? 2 : 0;
    }
    // Drops the command name, leaving runAction only its own arguments.
    if (std::string_view(arguments[0]) == "run-action") return runAction(arguments.subspan(1));
    std::fprintf(stderr, "unknown command '%s'\n\n%s", arguments[0], kUsage);
    return 2;
}
