/*
 * Turns the program's arguments into an options record or an error text, and builds the help text.
 * parseCommandLine goes through the arguments once, from left to right: it tries the fixed flags
 * and the program's own switches first, then looks the name up in a table of readers that check a
 * value and store it in the options. The first error ends the reading and drops the options
 * gathered so far. The number parsers are strict and shared by the readers, and can be called on
 * their own.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "engine/core/NumberChars.h"

namespace engine {

namespace {

// A plain comparison does not depend on the locale and takes negative char values, which
// std::isdigit does not.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "WIDTHxHEIGHT", both whole numbers of pixels within the limit.
std::optional<WindowSize> parseSize(std::string_view text) {
    // Splits at the first 'x'. In "1280x720x2" the second part is "720x2", which parseWholeNumber
    // refuses, as it does the empty part of "x720".
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<uint64_t> width = parseWholeNumber(text.substr(0, cross));
    const std::optional<uint64_t> height = parseWholeNumber(text.substr(cross + 1));
    const auto fits = [](const std::optional<uint64_t>& side) {
        // The range is checked on the 64-bit value, so the casts to int below cannot cut a large
        // number down to one that looks valid.
        return side && *side >= 1 && *side <= static_cast<uint64_t>(WindowSize::kMaxWindowSide);
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
}

using ValueReader = std::function<std::string(std::string_view, AppOptions&)>;

// Each returns an error text, empty when the value was taken.
const std::map<std::string_view, ValueReader>& valueOptions() {
    // Built at the first call and kept for the rest of the run. The keys are views of string
    // literals, so they stay valid as long as the map does.
    static const std::map<std::string_view, ValueReader> readers = {
        {"--data-dir",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "--data-dir needs a folder";
             o.dataDir = std::filesystem::path(v);
             return {};
         }},
        {"--frames",
         [](std::string_view v, AppOptions& o) -> std::string {
             // Zero is accepted here. A refused text leaves the field empty, and that emptiness is
             // what selects the error below.
             o.frames = parseWholeNumber(v);
             return o.frames
                        ? ""
                        : "--frames needs a whole number of frames, not '" + std::string(v) + "'";
         }},
        {"--seed",
         [](std::string_view v, AppOptions& o) -> std::string {
             o.seed = parseWholeNumber(v);
             return o.seed ? ""
                           : "--seed needs a whole number from 0 to 18446744073709551615, "
                             "not '" +
                                 std::string(v) + "'";
         }},
        {"--size",
         [](std::string_view v, AppOptions& o) -> std::string {
             const std::optional<WindowSize> size = parseSize(v);
             if (!size) {
                 return "--size needs WIDTHxHEIGHT in pixels from 1 to " +
                        std::to_string(WindowSize::kMaxWindowSide) + ", such as 1280x720, not '" +
                        std::string(v) + "'";
             }
             // Written only once both sides have passed, so the default size is never half
             // replaced.
             o.windowSize = *size;
             return {};
         }},
        {"--gl",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v != "desktop" && v != "es") {
                 return "--gl needs desktop or es, not '" + std::string(v) + "'";
             }
             o.gl = v == "es" ? GlFlavour::Es : GlFlavour::Desktop;
             return {};
         }},
        {"--screenshot",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "--screenshot needs a file name";
             o.screenshot = std::filesystem::path(v);
             return {};
         }},
        {"--fast-forward",
         [](std::string_view v, AppOptions& o) -> std::string {
             const std::optional<double> factor = parseDecimalNumber(v);
             // The empty case is tested first because the comparisons read through the optional.
             // Both ends are allowed: 1 and 16 pass, 0.5 and 16.5 do not.
             if (!factor || *factor < 1.0 || *factor > 16.0) {
                 return "--fast-forward needs a factor from 1 to 16, not '" + std::string(v) + "'";
             }
             o.fastForward = static_cast<float>(*factor);
             return {};
         }},
        {"--script",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "--script needs a file";
             o.script = std::filesystem::path(v);
             return {};
         }},
        {"--scene",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "--scene needs a scene name";
             o.scene = std::string(v);
             return {};
         }},
        {"--ads",
         [](std::string_view v, AppOptions& o) -> std::string {
             o.ads = adNetworkChoiceNamed(v);
             return o.ads ? ""
                          : "--ads needs one of none, house, always-fail, not '" + std::string(v) +
                                "'";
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

// Starts from a fresh result, so a caller that sees Action::Error finds default options, not those
// read before the mistake.
CommandLine failure(std::string error) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(error);
    return result;
}

}  // namespace

std::optional<uint64_t> parseWholeNumber(std::string_view text) {
    // from_chars alone takes neither a sign nor a prefix for an unsigned number, but says
    // nothing of what follows the digits.
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = fromChars(text.data(), end, value);
    // The end check refuses "12a", where reading stops at the 'a'. A number too large for 64 bits,
    // such as 18446744073709551616, comes back as an error code and is refused as well.
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    return value;
}

std::optional<double> parseDecimalNumber(std::string_view text) {
    // Checked by hand first: from_chars also reads "inf", "nan" and a minus sign.
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
    };
    const size_t point = text.find('.');
    // With a point, both sides need digits, so ".5" and "5." are refused. "1.2.3" splits into "1"
    // and "2.3", and the second point fails the digit test.
    const bool decimal = point == std::string_view::npos
                             ? digits(text)
                             : digits(text.substr(0, point)) && digits(text.substr(point + 1));
    if (!decimal) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    // The fixed format keeps exponents out here as well. A run of digits too large for a double
    // gives an error code and so an empty result.
    const auto [at, error] = fromChars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

CommandLine parseCommandLine(std::span<const char* const> arguments,
                             std::span<const CommandSwitch> switches) {
    CommandLine result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A null entry is read as an empty string, which matches no option and ends as an
        // unexpected argument.
        std::string_view argument = arguments[i] ? arguments[i] : "";
        // Returns at once with default options: what follows is not looked at, but a mistake
        // earlier on the line has already been returned as an error.
        if (argument == "--help" || argument == "-h") return {CommandLine::Action::Help, {}, {}};
        if (argument == "--version") return {CommandLine::Action::Version, {}, {}};
        // Compared with the whole argument, so "--autopilot=1" does not match a switch named
        // "--autopilot" and ends as an unknown option. Being tried before the engine's options, a
        // switch with the same name as one of those hides it. A switch given twice is listed
        // twice.
        if (std::any_of(switches.begin(), switches.end(),
                        [&](const CommandSwitch& s) { return s.name == argument; })) {
            result.options.switches.emplace_back(argument);
            continue;
        }
        if (argument == "--headless") {
            result.options.headless = true;
            continue;
        }
        if (argument == "--windowed" || argument == "--fullscreen") {
            // Both flags write the same field, so the later one on the line wins.
            result.options.fullscreen = argument == "--fullscreen";
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--data-dir=a=b" gives the folder "a=b". A flag that takes
        // no value, written as "--headless=1", is not in the table and is reported as unknown.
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
        // An empty value after '=' still counts as given: "--scene=" hands the reader an empty
        // text to refuse and does not take the next argument instead.
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size() && arguments[i + 1]) {
            // The increment keeps the loop from reading the value again as an option. The next
            // argument is taken whatever it looks like: in "--frames --headless" the reader gets
            // "--headless" and refuses it.
            value = arguments[++i];
        } else {
            return failure(std::string(name) + " needs a value");
        }
        // The reader has stored the value in the options by the time it returns an empty text. An
        // option given again overwrites the earlier value.
        if (std::string error = reader->second(value, result.options); !error.empty()) {
            return failure(std::move(error));
        }
    }
    return result;
}

// The options text is written out by hand and not drawn from valueOptions, so a new option or a
// changed limit has to be entered in both places. The program's switches follow directly after the
// engine's options, then come the keys.
std::string usageText(std::string_view program, std::span<const CommandSwitch> switches,
                      std::span<const KeyHelp> developmentKeys) {
    const auto line = [](const std::string& name, const std::string& help) {
        // Pads the name to 19 columns, which lines the help up with the fixed text below: "F9"
        // gets 17 spaces. A name of 19 characters or more still gets one space, and the unsigned
        // subtraction is not reached with a longer name.
        return "  " + name + std::string(name.size() < 19 ? 19 - name.size() : 1, ' ') + help +
               "\n";
    };
    std::string p(program);
    std::string own;
    for (const CommandSwitch& s : switches) own += line(s.name, s.help);
    own += "\nKeys in a window:\n";
    own += line("F9", "write a bug report into the progress folder's bug-reports/");
    own += line("F11", "switch between the window and the whole screen");
    own += line("F12", "keep a screenshot in the progress folder's screenshots/");
    if (!developmentKeys.empty()) {
        own += "\nKeys of this development build:\n";
        for (const KeyHelp& k : developmentKeys) own += line(k.key, k.help);
    }
    return "Usage: " + p + " [options]\n       " + p +
           " race --horse I --type race|train [options]   (one race by the autopilot; see: " + p +
           " race --help)\n"
           "       " +
           p +
           " replay FILE [--windowed]   (ride a recorded race again)\n"
           "       " +
           p + " balance [options]   (the balancing table; see: " + p +
           " balance --help)\n"
           "       " +
           p +
           " bug-report [--data-dir DIR]   (a bug report in the progress folder)\n"
           "\n"
           "Options:\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --data-dir DIR     keep the saved progress in DIR (default: the user's data folder)\n"
           "  --headless         run without a window\n"
           "  --windowed         run in a window (the default)\n"
           "  --fullscreen       run on the whole screen\n"
           "  --size WxH         the window's size in pixels (default: 1280x720)\n"
           "  --gl KIND          desktop (OpenGL 3.3, the default) or es (OpenGL ES 3.0, as on\n"
           "                     phones)\n"
           "  --screenshot FILE  write a PNG of the last rendered frame to FILE at exit\n"
           "  --frames N         run N frames, then quit normally (saving the progress)\n"
           "  --seed S           seed the random generator, to repeat a run exactly\n"
           "  --scene NAME       go on to scene NAME right after the first scene of the build\n"
           "  --script FILE      play the timed input in FILE (presses, swipes, key holds)\n"
           "  --fast-forward N   run game time N times as fast as the clock (1 to 16)\n"
           "  --log-level LEVEL  trace, debug, info (default), warning, error or off\n"
           "  --ads NETWORK      none, house (the game's own ads, always filled) or always-fail\n"
           "                     (default: the game's own ads in a window, none headless)\n" +
           own;
}

}  // namespace engine
