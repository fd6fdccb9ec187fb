#pragma once
// A world with the whole platform, made the way the program makes it: the build settings, scenes
// and assets from the program's folder, every engine component type and the game's registered,
// the progress in a data folder or in memory. The program, the race runner and the tests that
// play real scenes all start here. A session ends with a normal quit.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetworkChoice.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/Replay.h"
#include "engine/render/WindowOptions.h"

namespace engine {

class Platform;
class World;

struct SessionOptions {
    // The folder with scenes/ and assets/; the running program's own when empty.
    std::filesystem::path programFolder;
    std::function<void(ComponentRegistry&)> registerComponents;  // the game's types
    uint64_t seed = 1;
    std::optional<LogLevel> logLevel;
    bool headless = true;
    WindowOptions window;  // when not headless
    // The progress lives in this folder; without one, in the user's data folder when
    // `userDataFolder` is set, else in memory only.
    std::optional<std::filesystem::path> dataDir;
    bool userDataFolder = false;
    // See PlatformOptions::storeWritten.
    std::function<void()> storeWritten;
    // Timed input fed to the world from its first frame.
    std::optional<InputScript> inputScript;
    // A race to ride again (see PlatformOptions::replay).
    std::optional<Replay> replay;
    // The ad network forced on the command line; empty lets the platform choose.
    std::optional<AdNetworkChoice> ads;
    // Game controllers headless as well (see PlatformOptions::gamepads).
    bool gamepads = false;
    // The build settings, when already read (see loadProgramBuildSettings); else open() reads
    // those of the program folder.
    std::optional<BuildSettings> build;
};

// The build settings file of the program in `programFolder` (the running program's when empty).
BuildSettingsResult loadProgramBuildSettings(const std::filesystem::path& programFolder);

// Where a session of `options` keeps the progress; empty for one that keeps it in memory, or
// when the user's data folder is asked for and there is none.
std::filesystem::path progressFolder(const SessionOptions& options, const BuildSettings& build);

class Session {
public:
    // Null, with `error` set, when the build settings cannot be read, or when a window is asked
    // for and cannot be opened.
    static std::unique_ptr<Session> open(const SessionOptions& options, std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    World& world() { return *world_; }
    Platform& platform() { return *platform_; }
    // Where the progress is kept; empty when it lives in memory only.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    Session() = default;

    ComponentRegistry registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Platform> platform_;
    std::filesystem::path dataFolder_;
};

}  // namespace engine
