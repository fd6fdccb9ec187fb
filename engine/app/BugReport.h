#pragma once
// A bug report: one folder bug-reports/<UTC time>/ in the progress folder with what it takes to
// see what the player saw, and nothing else of the player's:
//   summary.txt     what the folder holds, and what it lacks and why
//   build.txt       the program's version and commit and the build settings the game runs with
//                   (their form only for the ad ids and keys, never their values)
//   progress.txt    the stored progress values, one "key = value" a line
//   log.txt         the last Log::kTailLines lines of the log
//   race.replay     the race under way, else the last one recorded (see Replay.h)
//   screenshot.png  the last frame drawn, in a window
// The F9 key in the game and `horse-racing bug-report` write one.

#include <filesystem>
#include <string>

namespace engine {

class Renderer;
class ReplayRecorder;
class SettingsStore;
class World;

struct BugReportResult {
    std::filesystem::path folder;  // set when written
    std::string error;             // set when not
};

// `recorder` and `renderer` may be null (a headless run draws nothing to picture).
BugReportResult writeBugReport(World& world, const SettingsStore& store,
                               const ReplayRecorder* recorder, const Renderer* renderer,
                               const std::filesystem::path& dataFolder);

}  // namespace engine
