#pragma once
// Where the game keeps the player's own files beside the saved progress (the progress folder,
// as --data-dir names it): a world service that the session provides while the progress lives
// on disk. Without it (progress in memory only) the game writes no files of its own.

#include <filesystem>

namespace engine {

struct PlayerFilesFolder {
    std::filesystem::path path;
};

}  // namespace engine
