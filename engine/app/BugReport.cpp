/*
 * Gathers what is needed to look into a bug into a new folder under the data folder: build
 * settings, stored progress, recent log lines, a replay and a screenshot. The replay and
 * screenshot come first, because the summary records how each went; the text files follow, with
 * the summary last. A missing replay or picture only changes a summary line, while a missing
 * folder or a failed text file makes the whole report an error.
 */
#include "engine/app/BugReport.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {

// "2026-12-25T02-40-12Z": sorts by time and is a file name everywhere.
std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // Fills the local struct rather than the shared one that gmtime returns, so other threads
    // cannot change it midway.
    gmtime_r(&now, &utc);
    char text[32];
    // The text takes 20 characters and its terminator, well within the 32.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%SZ", &utc);
    return text;
}

// A new folder under `parent`; a second report in the same second gets "-2", "-3"...
std::filesystem::path freshFolder(const std::filesystem::path& parent, std::string& error) {
    // Read once, so every numbered attempt carries the same time.
    const std::string stem = utcNow();
    std::error_code code;
    // The result is not checked here: if the parent could not be made, create_directory below
    // fails and sets the code again.
    std::filesystem::create_directories(parent, code);
    for (int n = 1; n < 100; ++n) {
        const std::filesystem::path folder =
            parent / (n == 1 ? stem : stem + "-" + std::to_string(n));
        // Creating the folder is itself the test for a free name, so two reports cannot both claim
        // one. False with a clear code means the name is taken and the next number is tried; a set
        // code is a real failure, which another name would not cure.
        if (std::filesystem::create_directory(folder, code)) return folder;
        if (code) break;
    }
    // Once all 99 names are taken the code is clear, so the message ends without a reason.
    error = "cannot make a folder in " + parent.string() + (code ? ": " + code.message() : "");
    return {};
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the line ends as they are. If the file cannot be opened, the write fails
    // too, so the one result covers both.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out.write(text.data(), static_cast<std::streamsize>(text.size())));
}

// Shows whether a value is set and how long it is, never the value itself: a 12-character key
// reads "set (12 characters)".
std::string given(const std::string& value) {
    return value.empty() ? "none" : "set (" + std::to_string(value.size()) + " characters)";
}

std::string buildText(const BuildSettings& build) {
    std::string text = "version " + build.programVersion + "\ncommit " +
                       (build.programCommit.empty() ? "unknown" : build.programCommit) + "\n";
    text += "development " + std::string(build.development ? "yes" : "no") + "\n";
    text += "package " + build.packageId + "\nscenes";
    for (const std::string& scene : build.scenes) text += " " + scene;
    // The SDK key and ad units pass through given(); the list address and the store host are
    // written out in full.
    text += "\nads SDK key " + given(build.adsSdkKey) + "\ninterstitial ad unit " +
            given(build.interstitialAdUnitId) + "\nrewarded ad unit " +
            given(build.rewardedAdUnitId) + "\nbanner ad unit " + given(build.bannerAdUnitId) +
            "\ncross-promotion list " +
            (build.crossPromoListUrl.empty() ? "none" : build.crossPromoListUrl) +
            "\nstore web host " + (build.storeWebHost.empty() ? "none" : build.storeWebHost) + "\n";
    return text;
}

// The replay to include, and a line on where it came from.
std::string copyReplay(const ReplayRecorder* recorder, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& file) {
    // A race under way wins over a finished one. If saving it fails, the error becomes the summary
    // line and no older race is put in its place.
    if (recorder && recorder->current()) {
        const std::string error = saveReplay(*recorder->current(), file);
        return error.empty() ? "race.replay: the race under way, up to the report" : error;
    }
    if (recorder && recorder->last()) {
        const std::string error = saveReplay(*recorder->last(), file);
        return error.empty() ? "race.replay: the last race of this run" : error;
    }
    // Reached when there is no recorder or it holds no race, so the file comes from what an
    // earlier recording left on disk.
    const std::filesystem::path stored = dataFolder / "replays" / ReplayRecorder::kLastFile;
    std::error_code code;
    if (std::filesystem::is_regular_file(stored, code) &&
        std::filesystem::copy_file(stored, file, code)) {
        return "race.replay: the last race recorded (replays/last.replay)";
    }
    return "no race.replay: no race has been recorded yet";
}

}  // namespace

BugReportResult writeBugReport(World& world, const SettingsStore& store,
                               const ReplayRecorder* recorder, const Renderer* renderer,
                               const std::filesystem::path& dataFolder) {
    // Checked first, as an empty path would make the report folder relative to the working
    // directory.
    if (dataFolder.empty())
        return {{}, "bug reports are kept with the progress, which has no folder here"};
    std::string error;
    const std::filesystem::path folder = freshFolder(dataFolder / "bug-reports", error);
    if (folder.empty()) return {{}, error};

    std::string progress;
    for (const auto& [key, value] : store.entries())
        progress += key + " = " + std::to_string(value) + "\n";
    std::string log;
    for (const std::string& line : world.log().tail()) log += line + "\n";
    // The time is taken from the folder's name, so the summary and the folder agree, along with
    // any "-2" ending.
    std::string summary =
        "Bug report of " + world.build().programVersion + " (commit " +
        (world.build().programCommit.empty() ? "unknown" : world.build().programCommit) +
        "), written " + folder.filename().string() + " UTC.\n";
    summary += "build.txt: the build settings the game runs with\n";
    summary += "progress.txt: the stored progress values\n";
    summary += "log.txt: the last " + std::to_string(Log::kTailLines) + " lines of the log\n";
    // This call writes the replay file as well as returning the line about it.
    summary += copyReplay(recorder, dataFolder, folder / "race.replay") + "\n";
    if (!renderer) {
        // The picture is written inside the condition; an empty string means success, and the else
        // branch below still sees the error text.
        summary += "no screenshot.png: the game runs without a window\n";
    } else if (std::string shot = renderer->writeScreenshot(folder / "screenshot.png");
               shot.empty()) {
        summary += "screenshot.png: the last frame drawn\n";
    } else {
        summary += "no screenshot.png: " + shot + "\n";
    }
    // The chain stops at the first file that fails, so the summary is tried only after the other
    // three have gone through.
    if (!writeText(folder / "build.txt", buildText(world.build())) ||
        !writeText(folder / "progress.txt", progress) || !writeText(folder / "log.txt", log) ||
        !writeText(folder / "summary.txt", summary)) {
        return {{}, "cannot write into " + folder.string()};
    }
    // An empty error is how the caller knows that the report succeeded.
    return {folder, {}};
}

}  // namespace engine
