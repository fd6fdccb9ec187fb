/*
 * Builds a session in dependency order: program folder, build settings, component types, world,
 * then the platform that hooks into that world. Problems with the folder or the settings are found
 * before any session object exists. A window that fails to open is found only afterwards, and
 * returning null then ends the half-used session through its destructor. The folder for the
 * progress decides both where the settings store writes and where replays go.
 */
#include "engine/app/Session.h"

#include "engine/app/GameFolder.h"
#include "engine/app/Platform.h"
#include "engine/core/World.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {
// The given folder, else the running program's game folder; empty (with `problem`) when it has
// none.
std::filesystem::path programFolderOf(const std::filesystem::path& given, std::string& problem) {
    if (!given.empty()) return given;
    const GameFolderSearch search = findGameFolder(executablePath());
    if (search.found.empty()) problem = search.problem();
    return search.found;
}
}  // namespace

BuildSettingsResult loadProgramBuildSettings(const std::filesystem::path& programFolder) {
    std::string problem;
    const std::filesystem::path folder = programFolderOf(programFolder, problem);
    if (folder.empty()) return {std::nullopt, problem};
    return loadBuildSettings(folder / "scenes" / "build.json");
}

std::filesystem::path progressFolder(const SessionOptions& options, const BuildSettings& build) {
    // A given folder wins over the user's data folder, even when its path is empty, which means
    // memory only.
    if (options.dataDir) return *options.dataDir;
    if (options.userDataFolder) return defaultDataDir(build.packageId);
    return {};
}

std::unique_ptr<Session> Session::open(const SessionOptions& options, std::string& error) {
    std::string problem;
    // Needed even when the build settings are handed in, since the assets are found through it.
    const std::filesystem::path folder = programFolderOf(options.programFolder, problem);
    if (folder.empty()) {
        error = problem;
        return nullptr;
    }
    BuildSettingsResult loaded{options.build, {}};
    if (!loaded.settings) loaded = loadProgramBuildSettings(folder);
    if (!loaded.settings) {
        error = loaded.error;
        return nullptr;
    }
    std::unique_ptr<Session> session(new Session());
    Platform::registerComponents(session->registry_);
    // The game's types join before the world is made with the registry.
    if (options.registerComponents) options.registerComponents(session->registry_);
    session->world_ =
        std::make_unique<World>(std::move(*loaded.settings), session->registry_, options.seed);
    World& world = *session->world_;
    // Set before the platform is made, so its start-up messages obey the threshold too.
    if (options.logLevel) world.log().setThreshold(*options.logLevel);

    PlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.window = options.window;
    platformOptions.assetsFolder = folder / "assets";
    platformOptions.inputScript = options.inputScript;
    platformOptions.replay = options.replay;
    platformOptions.ads = options.ads;
    platformOptions.gamepads = options.gamepads;
    platformOptions.storeWritten = options.storeWritten;
    // Read from the world, because the loaded settings were moved into it.
    const std::filesystem::path dataDir = progressFolder(options, world.build());
    // Not fatal: the session goes on with an empty store path, which makes the platform keep the
    // settings in memory.
    if (dataDir.empty() && options.userDataFolder) {
        world.log().error("there is no folder for the saved progress (" +
                          whyNoDefaultDataDir(world.build().packageId) +
                          "); progress is kept in memory only; name one with --data-dir");
    }
    if (!dataDir.empty()) platformOptions.storeFile = dataDir / kSettingsFileName;
    session->dataFolder_ = dataDir;
    session->platform_ = std::make_unique<Platform>(world, platformOptions);
    // A window was asked for: a run without one would show nothing and never end.
    if (!options.headless && !session->platform_->window()) {
        error = "the window cannot be opened: " + session->platform_->windowProblem();
        return nullptr;
    }
    // The recorder is null while riding a replay, and without a data folder it is given nowhere to
    // write.
    if (auto* recorder = session->platform_->replayRecorder(); recorder && !dataDir.empty()) {
        recorder->setFolder(dataDir / "replays");
    }
    return session;
}

Session::~Session() {
    // The platform outlives the quit: the progress is saved through it.
    world_->quit();
    // The platform's destructor takes its systems and services out of the world, so it must run
    // while the world still exists.
    platform_.reset();
}

}  // namespace engine
