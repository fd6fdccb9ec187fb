#pragma once
// `horse-racing race`: one whole race, headless, ridden by the autopilot through the real race
// scene and the player's progress, ending with one line of JSON about what happened.
//
//   horse-racing race --horse I --type race|train [--wins W] [--seed S] [--data-dir D]
//                     [--log-level LEVEL]
//
// Without --data-dir the progress lives in memory only, so a trial race never touches the
// player's saved game.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/BuildSettings.h"
#include "engine/core/Log.h"
#include "game/progress/ProgressBounds.h"
#include "game/race/RaceType.h"

namespace engine {
class World;
}

namespace game {

struct RaceRequest {
    int horse = -1;
    std::optional<RaceType> type;
    std::optional<int32_t>
        wins;  // the stored count when empty; 0 to kMaxWins, as the stored counter
    uint64_t seed = 1;
    std::optional<std::string> dataDir;  // progress in memory when empty
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    // The folder with the program's scenes/ and assets/; the program's own when empty.
    std::filesystem::path programFolder;
    // The program's version and commit, which its replays carry.
    std::string version;
    std::string commit;
};

// The build settings of the program in `programFolder`, carrying the version and commit; empty,
// after a message on stderr naming `command`, when they cannot be read.
std::optional<engine::BuildSettings> programBuild(const std::filesystem::path& programFolder,
                                                  const std::string& version,
                                                  const std::string& commit, const char* command);

// Runs the race scene's frames until the race ends, `nextFrame` gives no more frame lengths or
// the race has taken too long, and writes the race command's line about it to `out`; its
// "saved" says whether the progress after the race is in the store's file (false when it lives
// in memory only). The progress must be set and the race scene loaded. Returns 0 for a finished
// race whose result is saved or kept in memory by choice, 1 otherwise (with a message on stderr
// when the store could not keep the result).
int rideRace(engine::World& world, const std::function<std::optional<float>()>& nextFrame,
             std::FILE* out);

// Rides the race and writes its line to `out`. Returns as rideRace does.
int runRace(const RaceRequest& request, std::FILE* out);

// Returns the exit code: 0 for a finished race, 1 when it could not be run, did not finish or
// its result could not be saved, 2 for a wrong command line.
int runRaceCommand(std::span<const char* const> arguments, const std::string& program,
                   const std::string& version = {}, const std::string& commit = {});

}  // namespace game
