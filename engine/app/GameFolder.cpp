/*
 * Finds the game's files from the program's own path by trying each candidate folder for a marker
 * file and keeping the first that has it.
 */
#include "engine/app/GameFolder.h"

#include <system_error>

namespace engine {

namespace {
constexpr const char* kMarker = "scenes/build.json";
}

std::string GameFolderSearch::problem() const {
    std::string folders;
    for (const auto& folder : looked)
        folders += (folders.empty() ? "" : ", nor in ") + folder.string();
    return "the game's files (" + std::string(kMarker) + ") are not in " + folders;
}

GameFolderSearch findGameFolder(const std::filesystem::path& program) {
    const std::filesystem::path beside = program.parent_path();
    GameFolderSearch search;
    search.looked = {beside,
                     (beside.parent_path() / "share" / program.filename()).lexically_normal()};
    for (const auto& folder : search.looked) {
        std::error_code error;
        // With the error code, a folder that cannot be examined counts as one without the marker
        // and does not throw.
        if (std::filesystem::is_regular_file(folder / kMarker, error)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

std::filesystem::path executablePath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // findGameFolder takes the parent path, so this fallback makes the current folder its first
    // candidate.
    return error ? std::filesystem::current_path() / "program" : self;
}

}  // namespace engine
