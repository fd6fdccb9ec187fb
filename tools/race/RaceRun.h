#pragma once
// `horse-racing race`: one whole race, headless, ridden by the autopilot through the real race
// scene and the player's progress, ending with one line of JSON about what happened.
//
//   horse-racing race --horse I --type race|train [--wins W] [--seed S] [--data-dir D]
//                     [--log-level LEVEL]
//
// Without --data-dir the progress lives in memory only, so a trial race never touches the
// player's saved game.

#include <span>
#include <string>

namespace tools {

// Returns the exit code: 0 for a finished race, 1 when it could not be run or did not finish,
// 2 for a wrong command line.
int runRaceCommand(std::span<const char* const> arguments, const std::string& program);

}  // namespace tools
