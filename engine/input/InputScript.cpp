/*
 * Turns the text of a timed input script into a list of events ordered by time, or into nothing
 * plus one logged error. load reads a size-limited file and hands its text to parse, which cuts it
 * into lines and wraps each in a Words cursor. readAction and its helpers draw from that one
 * cursor, so the order of their calls is the grammar of a line. A bad word throws LineError, which
 * parse catches to add the source and line number.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NumberChars.h"

namespace engine {

namespace {

using Kind = ScriptEvent::Kind;

// A hostile line may be one word of a megabyte; a message shows its start.
std::string shown(std::string_view word) {
    // A word of exactly 40 characters is shown whole; one of 41 shows its first 40 and then "...".
    constexpr size_t kShown = 40;
    return std::string(word.substr(0, kShown)) + (word.size() > kShown ? "..." : "");
}

std::string quoted(std::string_view word) {
    return "'" + shown(word) + "'";
}

// %g drops trailing zeros, so the limit reads 86400 in a message and not 86400.000000. It keeps
// six significant digits, so a longer time is rounded in the message only.
std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Thrown only inside the parser, caught per line and turned into the one logged error.
struct LineError {
    std::string message;
};

// The words of one line, taken one at a time without copying.
class Words {
public:
    // Holds a view into the script's text, so the text must outlive the cursor and the words it
    // gives out.
    explicit Words(std::string_view line) : rest_(line) {}

    std::optional<std::string_view> next() {
        const size_t begin = rest_.find_first_not_of(" \t");
        // Blanks alone count as the end. Once it is reached, later calls keep returning nothing.
        if (begin == std::string_view::npos) {
            rest_ = {};
            return std::nullopt;
        }
        // The last word has no blank after it, so the search gives npos and min turns that into
        // the end of the line. From "0.5 press" the first call takes 0 to 3 and leaves " press"
        // for the next.
        const size_t end = std::min(rest_.find_first_of(" \t", begin), rest_.size());
        const std::string_view word = rest_.substr(begin, end - begin);
        rest_.remove_prefix(end);
        return word;
    }

    // For a word the grammar demands: the end of the line becomes an error that shows the expected
    // form.
    std::string_view required(std::string_view usage) {
        if (std::optional<std::string_view> word = next()) return *word;
        throw LineError{"missing arguments; expected " + std::string(usage)};
    }

    // Called once an action has read its arguments, so a surplus word refuses the line instead of
    // being ignored.
    void expectEnd(std::string_view action) {
        if (std::optional<std::string_view> extra = next()) {
            throw LineError{"unexpected " + quoted(*extra) + " after the arguments of " +
                            std::string(action)};
        }
    }

private:
    std::string_view rest_;
};

std::optional<double> finiteNumber(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [at, error] = fromChars(word.data(), end, value);
    // The number must fill the whole word, so "1.5x" is refused. Infinity and NaN are refused here
    // because a NaN would slip through the callers' range checks, where each comparison with it is
    // false.
    if (word.empty() || error != std::errc{} || at != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Both bounds are allowed, so 0 and 86400 pass. `what` names the value in the message, as the same
// check serves line times, swipe durations and hold durations.
double secondsValue(std::string_view word, std::string_view what) {
    const std::optional<double> value = finiteNumber(word);
    if (!value) throw LineError{std::string(what) + " must be seconds, not " + quoted(word)};
    if (*value < 0.0 || *value > InputScript::kMaxSeconds) {
        throw LineError{std::string(what) + " " + shown(word) + " is not 0 to " +
                        seconds(InputScript::kMaxSeconds) + " seconds"};
    }
    return *value;
}

int pointerValue(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [at, error] = fromChars(word.data(), end, value);
    // With kMaxPointers at 10, "9" passes and "10" is refused. InputState silently drops pointers
    // outside this range, so here the mistake gets a message.
    if (error != std::errc{} || at != end || value < 0 || value >= InputState::kMaxPointers) {
        throw LineError{"pointer must be 0 to " + std::to_string(InputState::kMaxPointers - 1) +
                        ", not " + quoted(word)};
    }
    return value;
}

// One axis of a position: pixels, or a percentage of the screen. Returns the value and whether
// it is a share.
std::pair<float, bool> axisValue(std::string_view word) {
    const bool percent = word.ends_with('%');
    // "50%" is read as 50 and returned as 0.5 with true; "340" comes back as 340 with false. A
    // lone "%" leaves an empty word, which finiteNumber refuses.
    const std::optional<double> value =
        finiteNumber(percent ? word.substr(0, word.size() - 1) : word);
    if (!value) throw LineError{"position must be pixels or a percentage, not " + quoted(word)};
    if (percent && (*value < 0.0 || *value > 100.0)) {
        throw LineError{"percentage " + quoted(word) + " is not 0% to 100%"};
    }
    if (!percent && (*value < 0.0 || *value > 1e6)) {
        throw LineError{"pixel position " + quoted(word) + " is not 0 to 1000000"};
    }
    return {static_cast<float>(percent ? *value / 100.0 : *value), percent};
}

// Two separate statements make sure x is read before y, since each call moves the cursor on. Each
// axis keeps its own share flag, so one point may mix pixels and a percentage.
ScreenPoint pointValue(Words& words, std::string_view usage) {
    const auto [x, xShare] = axisValue(words.required(usage));
    const auto [y, yShare] = axisValue(words.required(usage));
    return ScreenPoint{Vec2(x, y), xShare, yShare};
}

Key keyValue(std::string_view word) {
    if (const std::optional<Key> key = keyNamed(word)) return *key;
    throw LineError{"unknown key " + quoted(word) +
                    " (Left, Right, Up, Down, W, A, S, D, Space, Escape, Enter, F8, F11 or F12)"};
}

// Reads the action and arguments of one line into `event`. A hold gives its release as a second
// event, returned.
std::optional<ScriptEvent> readAction(std::string_view action, Words& words, ScriptEvent& event) {
    struct PointerAction {
        std::string_view name;
        Kind kind;
    };
    // These three actions take the same arguments and differ only in the kind of event, so one
    // loop reads them all.
    constexpr PointerAction kPointerActions[] = {
        {"press", Kind::PointerDown}, {"move", Kind::PointerMove}, {"release", Kind::PointerUp}};
    for (const PointerAction& candidate : kPointerActions) {
        if (action != candidate.name) continue;
        const std::string usage = std::string(action) + " POINTER X Y";
        event.kind = candidate.kind;
        event.pointer = pointerValue(words.required(usage));
        event.position = pointValue(words, usage);
        return std::nullopt;
    }
    if (action == "swipe") {
        constexpr std::string_view usage = "swipe POINTER X Y TO_X TO_Y SECONDS";
        event.kind = Kind::Swipe;
        event.pointer = pointerValue(words.required(usage));
        // Start, then end, then duration: each call continues where the one before stopped, so
        // these lines must keep the order that the usage text shows.
        event.position = pointValue(words, usage);
        event.to = pointValue(words, usage);
        event.seconds = static_cast<float>(secondsValue(words.required(usage), "swipe duration"));
        return std::nullopt;
    }
    if (action == "keydown" || action == "keyup") {
        event.kind = action == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        event.key = keyValue(words.required(std::string(action) + " KEY"));
        return std::nullopt;
    }
    if (action == "hold") {
        constexpr std::string_view usage = "hold KEY SECONDS";
        event.kind = Kind::KeyDown;
        event.key = keyValue(words.required(usage));
        // Copied after the key is read, so the release carries the same key and line number as the
        // press. Only its kind and time change: "4 hold Up 2.5" gives a press at 4 and a release
        // at 4 + 2.5 = 6.5. event.at must therefore be set before readAction is called.
        ScriptEvent release = event;
        release.kind = Kind::KeyUp;
        release.at = event.at + secondsValue(words.required(usage), "hold duration");
        return release;
    }
    throw LineError{"unknown action " + quoted(action) +
                    " (press, move, release, swipe, keydown, keyup or hold)"};
}

std::string_view withoutComment(std::string_view line) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    // The text is split at '\n' only, so a line ending in "\r\n" still carries its '\r', which
    // would otherwise stick to the last word.
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, Log& log) {
    // A FIFO would block the read until a writer comes, maybe never; a folder has nothing to
    // read. Both are refused before opening.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file passes this test and is reported by the failed open below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        log.error("input script " + file.string() + " is not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.error("cannot read input script " + file.string());
        return std::nullopt;
    }
    // Read one byte past the limit to tell a full file from a too long one (the file may have
    // grown since it was looked at).
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with eof and fail set, which is the normal
    // case. Only bad means a real read error, and gcount tells how much arrived.
    if (in.bad()) {
        log.error("cannot read input script " + file.string());
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
        log.error(file.string() + ": input script is larger than " + std::to_string(kMaxBytes) +
                  " bytes");
        return std::nullopt;
    }
    return parse(text, file.string(), log);
}

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view source,
                                              Log& log) {
    // load has checked this for files; the check here covers callers that pass text directly.
    if (text.size() > kMaxBytes) {
        log.error(std::string(source) + ": input script is larger than " +
                  std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    InputScript script;
    double previousTime = 0.0;
    // Declared outside the try so that the catch can name the line that failed. It counts blank
    // and comment lines too, to match what an editor shows.
    int lineNumber = 0;
    try {
        while (!text.empty()) {
            ++lineNumber;
            // A last line without '\n' runs to the end of the text. Both min calls matter then:
            // the first replaces npos, the second keeps the removal from going past the end.
            const size_t newline = std::min(text.find('\n'), text.size());
            Words words(withoutComment(text.substr(0, newline)));
            text.remove_prefix(std::min(newline + 1, text.size()));

            const std::optional<std::string_view> timeWord = words.next();
            if (!timeWord) continue;
            ScriptEvent event;
            event.line = lineNumber;
            event.at = secondsValue(*timeWord, "time");
            // Compares the times written on the lines, not the releases of holds: after "4 hold Up
            // 2.5" a line at 5 is accepted. Equal times are allowed.
            if (event.at < previousTime) {
                throw LineError{"time " + shown(*timeWord) + " comes before the previous line's " +
                                seconds(previousTime)};
            }
            previousTime = event.at;
            const std::string_view action = words.required("an action after the time");
            const std::optional<ScriptEvent> release = readAction(action, words, event);
            words.expectEnd(action);
            // Counted before anything is added, so a hold is stored with its release or not at
            // all.
            const size_t count = release ? 2 : 1;
            if (script.events_.size() + count > kMaxEvents) {
                throw LineError{"more than " + std::to_string(kMaxEvents) + " events"};
            }
            script.events_.push_back(event);
            if (release) script.events_.push_back(*release);
        }
    } catch (const LineError& error) {
        // The events gathered so far are dropped with `script`; a caller never gets part of a
        // script.
        log.error(std::string(source) + ":" + std::to_string(lineNumber) + ": " + error.message);
        return std::nullopt;
    }
    // Only a hold's release can land after later lines; the sort keeps equal times in order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return script;
}

}  // namespace engine
