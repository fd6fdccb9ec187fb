#pragma once
// Where the running program finds its scenes/ and assets/: beside the program in a build folder,
// or in <prefix>/share/<program name> when it is installed in <prefix>/bin. Both are found from
// the program's own location, so a prefix that is moved elsewhere still works; the build folder
// is never consulted from an installed program.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct GameFolderSearch {
    std::filesystem::path found;                // empty when no candidate holds the game's files
    std::vector<std::filesystem::path> looked;  // the candidates, in the order they were tried
    // Names every folder looked in, for the message when nothing was found.
    std::string problem() const;
};

// The first of the candidates for a program at `program` that holds scenes/build.json.
GameFolderSearch findGameFolder(const std::filesystem::path& program);

// The running executable's path, from /proc/self/exe.
std::filesystem::path executablePath();

}  // namespace engine
