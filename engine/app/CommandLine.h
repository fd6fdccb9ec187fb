#pragma once
// The program's command line: what every user and test can rely on.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetworkChoice.h"
#include "engine/core/Log.h"
#include "engine/render/WindowOptions.h"

namespace engine {

struct WindowSize {
    int width = 1280;  // pixels, each in [1, kMaxWindowSide]
    int height = 720;
    static constexpr int kMaxWindowSide = 16384;
    bool operator==(const WindowSize&) const = default;
};

struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    bool fullscreen = false;
    WindowSize windowSize;
    GlFlavour gl = GlFlavour::Desktop;
    // Where to write a PNG of the last rendered frame at exit (windowed runs only).
    std::optional<std::filesystem::path> screenshot;
    // Timed input to play (see engine/input/InputScript.h).
    std::optional<std::filesystem::path> script;
    // Game time runs this many times as fast as the clock: 1 to 16 (tests, demonstrations).
    float fastForward = 1.0f;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> seed;
    std::optional<std::string> scene;
    std::optional<LogLevel> logLevel;
    // The ad network a tester forces; empty leaves the choice to the build (see AdNetworkChoice).
    std::optional<AdNetworkChoice> ads;
    // The program's own switches given (see CommandSwitch), in command-line order.
    std::vector<std::string> switches;
};

// A switch without a value that the program adds to the engine's options, with its line of help.
struct CommandSwitch {
    std::string name;  // "--autopilot"
    std::string help;
};

// A key of the program's own with its line of help ("F8", "end the running race at once").
struct KeyHelp {
    std::string key;
    std::string help;
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    AppOptions options;
    std::string error;  // for Action::Error
};

// Numbers as every command line of the program takes them: decimal digits only, with one point
// in a fraction; no sign, spaces, prefix ("0x") or exponent. "010" is ten. Empty when the text
// is anything else or does not fit.
std::optional<uint64_t> parseWholeNumber(std::string_view text);
std::optional<double> parseDecimalNumber(std::string_view text);

// Reads the arguments after the program name. Options take their value as the next argument
// or after '=' (--frames=10).
CommandLine parseCommandLine(std::span<const char* const> arguments,
                             std::span<const CommandSwitch> switches = {});
// `developmentKeys` are listed only when given: the caller knows whether the build is one.
std::string usageText(std::string_view program, std::span<const CommandSwitch> switches = {},
                      std::span<const KeyHelp> developmentKeys = {});

}  // namespace engine
