#include "engine/app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace engine {

namespace {

std::optional<uint64_t> parseCount(std::string_view text) {
    uint64_t value = 0;
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    return value;
}

using ValueReader = std::function<std::string(std::string_view, AppOptions&)>;

// Each returns an error text, empty when the value was taken.
const std::map<std::string_view, ValueReader>& valueOptions() {
    static const std::map<std::string_view, ValueReader> readers = {
        {"--data-dir",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "--data-dir needs a folder";
             o.dataDir = std::filesystem::path(v);
             return {};
         }},
        {"--frames",
         [](std::string_view v, AppOptions& o) -> std::string {
             o.frames = parseCount(v);
             return o.frames
                        ? ""
                        : "--frames needs a whole number of frames, not '" + std::string(v) + "'";
         }},
        {"--seed",
         [](std::string_view v, AppOptions& o) -> std::string {
             o.seed = parseCount(v);
             return o.seed ? ""
                           : "--seed needs a whole number from 0 to 18446744073709551615, "
                             "not '" +
                                 std::string(v) + "'";
         }},
        {"--scene",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "--scene needs a scene name";
             o.scene = std::string(v);
             return {};
         }},
        {"--log-level",
         [](std::string_view v, AppOptions& o) -> std::string {
             o.logLevel = parseLogLevel(v);
             return o.logLevel ? ""
                               : "--log-level needs one of trace, debug, info, warning, "
                                 "error, off, not '" +
                                     std::string(v) + "'";
         }},
    };
    return readers;
}

CommandLine failure(std::string error) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(error);
    return result;
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments) {
    CommandLine result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i] ? arguments[i] : "";
        if (argument == "--help" || argument == "-h") return {CommandLine::Action::Help, {}, {}};
        if (argument == "--version") return {CommandLine::Action::Version, {}, {}};
        if (argument == "--headless") {
            result.options.headless = true;
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        if (const size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        auto reader = valueOptions().find(name);
        if (reader == valueOptions().end()) {
            return failure(argument.starts_with("-")
                               ? "unknown option '" + std::string(argument) + "'"
                               : "unexpected argument '" + std::string(argument) + "'");
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size() && arguments[i + 1]) {
            value = arguments[++i];
        } else {
            return failure(std::string(name) + " needs a value");
        }
        if (std::string error = reader->second(value, result.options); !error.empty()) {
            return failure(std::move(error));
        }
    }
    return result;
}

std::string usageText(std::string_view program) {
    std::string p(program);
    return "Usage: " + p + " [options]\n       " + p +
           " race --horse I --type race|train [options]   (one race by the autopilot; see: " + p +
           " race --help)\n"
           "\n"
           "Options:\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --data-dir DIR     keep the saved progress in DIR (default: the user's data folder)\n"
           "  --headless         run without a window\n"
           "  --frames N         run N frames, then quit normally (saving the progress)\n"
           "  --seed S           seed the random generator, to repeat a run exactly\n"
           "  --scene NAME       start in scene NAME instead of the first scene of the build\n"
           "  --log-level LEVEL  trace, debug, info (default), warning, error or off\n";
}

}  // namespace engine
