#pragma once
// Moving a damaged store out of the way: renamed next to where it was, never deleted, and never
// over a file that already exists.

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store {

// The files SQLite keeps beside a database; they belong to it and travel with it.
inline constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// `file` with `suffix` appended to its name: a companion's path, or a set-aside name.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
// Something is at `path`, even a dangling link.
bool isThere(const std::filesystem::path& path);

struct SetAsideResult {
    std::optional<std::filesystem::path> movedTo;  // set when the file was moved
    std::string error;                             // why it was not
};

// Renames `file` to `<file>.damaged-YYYYMMDDTHHMMSSZ` (`when`, in UTC), with "-2", "-3"... added
// while that name or one of its companions' names is taken, then moves each companion that
// exists to the new name plus its suffix, so the set stays openable together. When `file` itself
// is missing, its companions alone are moved, as if it had been there.
SetAsideResult setAsideDamagedFile(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point when);

// Moves the log of `file` and its shared memory, not the file, to `<file>.foreign-<stamp>-wal`
// and `-shm`, under the same rules; movedTo is the log's new name.
SetAsideResult setAsideLog(const std::filesystem::path& file,
                           std::chrono::system_clock::time_point when);

}  // namespace engine::store
