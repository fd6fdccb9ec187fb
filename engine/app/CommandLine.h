#pragma once
// The program's command line: what every user and test can rely on.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> seed;
    std::optional<std::string> scene;
    std::optional<LogLevel> logLevel;
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    AppOptions options;
    std::string error;  // for Action::Error
};

// Reads the arguments after the program name. Options take their value as the next argument
// or after '=' (--frames=10).
CommandLine parseCommandLine(std::span<const char* const> arguments);
std::string usageText(std::string_view program);

}  // namespace engine
