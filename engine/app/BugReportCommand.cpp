/*
 * Turns the command's arguments into a report folder without starting the game. The arguments are
 * checked first; then the build settings are loaded and stamped with the program's version and
 * commit, and a session opened with them supplies the world, the store and the data folder that
 * the report is made from. Each stage that fails ends the run with its own message on stderr, and
 * only a finished report prints its folder on stdout.
 */
#include "engine/app/BugReportCommand.h"

#include <cstdio>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/BugReport.h"
#include "engine/app/DataFolder.h"
#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::string usage(const std::string& program) {
    return "Usage: " + program +
           " bug-report [--data-dir DIR]\n"
           "  --data-dir DIR  the progress folder (default: the user's)\n";
}

}  // namespace

int runBugReportCommand(std::span<const char* const> arguments, const ApplicationInfo& info) {
    std::optional<std::filesystem::path> dataDir;
    std::string error;
    for (size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage(info.name).c_str(), stdout);
            return 0;
        }
        // Takes the two-word form only; when the option comes last or an empty string follows, the
        // else branch reports it as an unknown argument.
        if (argument == "--data-dir" && i + 1 < arguments.size() && *arguments[i + 1]) {
            dataDir = std::filesystem::path(arguments[++i]);
            // A text returned here also ends the loop, whose condition tests the error, so later
            // arguments stay unread.
            error = prepareDataFolder(*dataDir);
        } else {
            error = "unknown argument '" + std::string(argument) + "'";
        }
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s bug-report: %s\n\n%s", info.name.c_str(), error.c_str(),
                     usage(info.name).c_str());
        return 2;
    }
    BuildSettingsResult build = loadProgramBuildSettings({});
    if (!build.settings) {
        std::fprintf(stderr, "%s bug-report: %s\n", info.name.c_str(), build.error.c_str());
        return 1;
    }
    build.settings->programVersion = info.version;
    build.settings->programCommit = info.commit;
    SessionOptions options;
    // Moved out, so the version and commit have to be set before this line.
    options.build = std::move(build.settings);
    options.registerComponents = info.registerComponents;
    options.dataDir = dataDir;
    options.userDataFolder = true;
    options.logLevel = LogLevel::Warning;
    const std::unique_ptr<Session> session = Session::open(options, error);
    if (!session) {
        std::fprintf(stderr, "%s bug-report: %s\n", info.name.c_str(), error.c_str());
        return 1;
    }
    const BugReportResult report =
        writeBugReport(session->world(), session->platform().store(),
                       session->platform().replayRecorder(), nullptr, session->dataFolder());
    if (!report.error.empty()) {
        std::fprintf(stderr, "%s bug-report: %s\n", info.name.c_str(), report.error.c_str());
        return 1;
    }
    std::printf("bug report written to %s\n", report.folder.string().c_str());
    return 0;
}

}  // namespace engine
