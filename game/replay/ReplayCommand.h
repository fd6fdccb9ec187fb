#pragma once
// `horse-racing replay FILE [--windowed]`: rides a recorded race again from its replay (see
// engine/input/Replay.h) and prints the race command's line about it; with --windowed it shows
// the race in a window at the pace it was ridden. A replay of another build, or a file that is
// not a sound replay, is refused.

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Replay.h"

namespace game {

struct ReplayRequest {
    engine::Replay replay;
    bool windowed = false;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    std::filesystem::path programFolder;  // the program's own when empty
    std::string version;                  // the program's, which the replay must carry
    std::string commit;
};

// Returns 0 for a finished race, 1 when it could not be ridden or did not finish, 2 when the
// replay does not fit this game (its progress values out of range).
int runReplay(const ReplayRequest& request, std::FILE* out);

// Returns the exit code: as runReplay, and 2 for a wrong command line, a file that is not a
// replay or a replay of another build.
int runReplayCommand(std::span<const char* const> arguments, const std::string& program,
                     const std::string& version, const std::string& commit);

}  // namespace game
