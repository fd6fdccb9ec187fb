#pragma once
// `PROGRAM bug-report [--data-dir DIR]`: writes a bug report (see BugReport.h) into the progress
// folder (the user's, or DIR) without starting the game, and prints where it went.

#include <span>

namespace engine {

struct ApplicationInfo;

// Returns 0 when written, 1 when it could not be, 2 for a wrong command line.
int runBugReportCommand(std::span<const char* const> arguments, const ApplicationInfo& info);

}  // namespace engine
