// The text form of a replay (see Replay.h): writing with round-trip numbers, strict bounded
// reading.

#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/core/NumberChars.h"
#include "engine/input/Replay.h"

namespace engine {

namespace {

// Both sides of the format use it: writeReplay starts the text with it and Parser::header refuses
// a text that doesn't, so changing it makes files already saved unreadable.
constexpr std::string_view kMagic = "horse-racing replay";
// Length limit of scene and progress names, checked in plainWord. The build line has its own limit
// because it is taken whole, spaces included.
constexpr size_t kMaxWord = 64;
constexpr size_t kMaxBuild = 128;
constexpr float kMaxScreenSide = 16384.0f;
constexpr float kMaxPosition = 1.0e6f;
constexpr double kMaxClockSeconds = 1.0e9;
constexpr float kMaxTimeScale = 100.0f;

using Kind = ReplayEvent::Kind;

// Goes through toChars so that parsed, which uses fromChars, gets the same value back. A failed
// conversion gives "0", so a line never loses a word and the ones after it keep their places.
template <class Number>
std::string number(Number value) {
    char text[40];
    const auto [end, error] = toChars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : "0";
}

// Each line written here must match a branch of Parser::item, word for word and in the same order.
// A PointerDown of pointer 0 at (1100.5, 80) becomes "down 0 1100.5 80".
void writeEvent(std::string& out, const ReplayEvent& e) {
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: {
            const char* word = e.kind == Kind::PointerDown   ? "down "
                               : e.kind == Kind::PointerMove ? "move "
                                                             : "up ";
            out += word + std::to_string(e.pointer) + " " + number(e.position.x) + " " +
                   number(e.position.y) + "\n";
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp:
            out += (e.kind == Kind::KeyDown ? "keydown " : "keyup ") + std::string(keyName(e.key)) +
                   "\n";
            break;
    }
}

// Thrown only inside the parser and turned into its one error.
struct LineError {
    std::string message;
};

// Quotes a piece of the input for an error message. Bytes outside printable ASCII become '?', and
// a word longer than 40 characters is cut there and marked with "...", so a damaged file can't
// flood or garble the message.
std::string shown(std::string_view word) {
    constexpr size_t kShown = 40;
    std::string text;
    for (char c : word.substr(0, kShown)) text += c >= 0x20 && c < 0x7f ? c : '?';
    return "'" + text + (word.size() > kShown ? "...'" : "'");
}

// Takes a line apart from left to right without copying. The words are views into the parsed text,
// so whatever the Replay keeps has to be copied into a std::string.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    // Skips leading spaces and returns the next word; `what` only names the missing thing in the
    // error. The space after the word stays in rest_ for the next call to skip.
    std::string_view next(std::string_view what) {
        const size_t begin = rest_.find_first_not_of(' ');
        if (begin == std::string_view::npos) throw LineError{"missing " + std::string(what)};
        // At the last word find gives npos, which std::min turns into the end of the line.
        const size_t end = std::min(rest_.find(' ', begin), rest_.size());
        const std::string_view word = rest_.substr(begin, end - begin);
        rest_.remove_prefix(end);
        return word;
    }
    // Called once an item has taken all its words, so a surplus one, as in "seed 5 6", is an error
    // and not silently dropped.
    void end() {
        if (rest_.find_first_not_of(' ') != std::string_view::npos) {
            throw LineError{"unexpected " + shown(rest_.substr(rest_.find_first_not_of(' ')))};
        }
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// Reads a whole word as a number from min to max, both included. Number is deduced from min and
// max together, so the two must have the same type; that is why callers write 1u, uint64_t{0} or
// size_t{0}.
template <class Number>
Number parsed(std::string_view word, std::string_view what, Number min, Number max) {
    Number value{};
    const char* end = word.data() + word.size();
    const auto [at, error] = fromChars(word.data(), end, value);
    // Requiring at == end refuses a number with something behind it: in "12x" the conversion stops
    // at the x.
    bool good = !word.empty() && error == std::errc{} && at == end;
    // NaN compares false with both limits, so the range test below would let it through; isfinite
    // stops it here.
    if constexpr (std::is_floating_point_v<Number>) good = good && std::isfinite(value);
    if (!good || value < min || value > max) {
        throw LineError{std::string(what) + " needs a number from " + number(min) + " to " +
                        number(max) + ", not " + shown(word)};
    }
    return value;
}

// Letters, digits, '_', '-' and '.' only, from 1 to kMaxWord characters. The writer puts names out
// as they are, so a scene or progress name outside this set would give a file the parser refuses.
bool plainWord(std::string_view word) {
    if (word.empty() || word.size() > kMaxWord) return false;
    for (char c : word) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string_view wordNamed(Words& words, std::string_view what) {
    const std::string_view word = words.next(what);
    if (!plainWord(word)) throw LineError{std::string(what) + " " + shown(word) + " is not a name"};
    return word;
}

Key namedKey(Words& words) {
    const std::string_view key = words.next("key");
    const std::optional<Key> named = keyNamed(key);
    if (!named) throw LineError{"unknown key " + shown(key)};
    return *named;
}

// Accepts -max to max on both axes, so a pointer position outside the screen, even a negative one,
// still reads.
Vec2 point(Words& words, float max) {
    const float x = parsed(words.next("x"), "x", -max, max);
    const float y = parsed(words.next("y"), "y", -max, max);
    return {x, y};
}

// Builds one Replay from one text. Lines are handled strictly in order, and the meaning of some
// depends on what came before: the frames read so far decide what a "screen" line applies to and
// whether "held" or an event is allowed. Any problem leaves through LineError, with lineNumber_
// telling where. Use a parser once, since parse() moves the result out.
class Parser {
public:
    Replay parse(std::string_view text) {
        size_t at = 0;
        while (at < text.size() && !ended_) {
            const size_t newline = text.find('\n', at);
            // Every line has to end in a newline, the "end" line too, so a file cut in the middle
            // of a number isn't taken for one with a shorter number.
            if (newline == std::string_view::npos) {
                throw LineError{"the file is cut (its last line has no end)"};
            }
            std::string_view line = text.substr(at, newline - at);
            at = newline + 1;
            ++lineNumber_;
            // Accepts files with Windows line ends. It has to come before item(), which refuses
            // '\r' as a control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // The first line goes to header() before blank lines and comments are skipped, so
            // neither may stand above it.
            if (lineNumber_ == 1) {
                header(line);
            } else if (!line.empty() && line.front() != '#') {
                item(line);
            }
        }
        if (!ended_) throw LineError{"the file is cut (no \"end\" line)"};
        // The loop stops right after the "end" line, so anything left over, even an empty line, is
        // refused. The counter moves on first to make the error name the line after "end".
        if (at != text.size()) {
            ++lineNumber_;
            throw LineError{"text after the \"end\" line"};
        }
        // These three have no usable default. Without a clock or screen line the defaults of
        // Replay stay, and progress and held may be empty.
        if (replay_.build.empty() || replay_.scene.empty() || !seeded_) {
            throw LineError{"the build, scene and seed lines are required"};
        }
        return std::move(replay_);
    }
    size_t line() const { return lineNumber_; }

private:
    void header(std::string_view line) {
        if (line.substr(0, kMagic.size()) != kMagic) throw LineError{"not a replay file"};
        Words words(line.substr(kMagic.size()));
        const int version = parsed(words.next("version"), "the format version", 0, 1000000);
        if (version != Replay::kFormatVersion) {
            throw LineError{"format version " + std::to_string(version) + " is not " +
                            std::to_string(Replay::kFormatVersion)};
        }
        words.end();
    }

    // Handles one line that is neither blank nor a comment. Each branch takes its words and falls
    // through to words.end(), except "build", which returns early. A repeated build, scene, seed
    // or clock line replaces the earlier one.
    void item(std::string_view line) {
        for (char c : line) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and count as control characters. A tab is refused, since only spaces separate words.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                throw LineError{"a control character in the line"};
            }
        }
        Words words(line);
        const std::string_view name = words.next("an item");
        if (name == "build") {
            // The value is the rest of the line, spaces included: "build 0.1.0 1a2b3c4" keeps
            // "0.1.0 1a2b3c4". Nothing is taken from `words`, so falling through to words.end()
            // would report the value as unexpected; hence the return.
            const size_t begin = words.rest().find_first_not_of(' ');
            if (begin == std::string_view::npos || words.rest().size() - begin > kMaxBuild) {
                throw LineError{"build needs a version of at most " + std::to_string(kMaxBuild) +
                                " characters"};
            }
            replay_.build = std::string(words.rest().substr(begin));
            return;
        }
        if (name == "scene") {
            replay_.scene = std::string(wordNamed(words, "scene"));
        } else if (name == "seed") {
            replay_.seed = parsed(words.next("seed"), "seed", uint64_t{0}, UINT64_MAX);
            seeded_ = true;
        } else if (name == "clock") {
            replay_.clock.time = parsed(words.next("time"), "time", 0.0, kMaxClockSeconds);
            replay_.clock.unscaledTime =
                parsed(words.next("time"), "unscaled time", 0.0, kMaxClockSeconds);
            replay_.clock.physicsOwed = parsed(words.next("owed time"), "owed time", 0.0, 1.0);
            replay_.clock.timeScale =
                parsed(words.next("scale"), "time scale", 0.0f, kMaxTimeScale);
        } else if (name == "screen") {
            const Vec2 size{parsed(words.next("width"), "width", 1.0f, kMaxScreenSide),
                            parsed(words.next("height"), "height", 1.0f, kMaxScreenSide)};
            // Before the first frame it is the size the race starts with. Later it waits in
            // pendingScreen_ for the next frame line; of two in a row the last counts.
            if (replay_.frames.empty()) {
                replay_.screen = size;
            } else {
                pendingScreen_ = size;
            }
        } else if (name == "progress") {
            if (replay_.progress.size() >= Replay::kMaxProgressValues) {
                throw LineError{"more than " + std::to_string(Replay::kMaxProgressValues) +
                                " progress values"};
            }
            const std::string_view key = wordNamed(words, "progress name");
            // A linear search for each line, which stays cheap because at most kMaxProgressValues
            // names are kept.
            if (replay_.value(key)) throw LineError{"progress " + shown(key) + " given twice"};
            replay_.progress.emplace_back(
                key, parsed(words.next("value"), "value", INT32_MIN, INT32_MAX));
        } else if (name == "frames" || name == "frame") {
            const uint32_t count = name == "frames"
                                       ? parsed(words.next("count"), "count", 1u,
                                                static_cast<uint32_t>(Replay::kMaxFrames))
                                       : 1u;
            // The total counts runs in full, so "frames 240 ..." adds 240 though it stores one
            // entry. Neither term exceeds kMaxFrames, so the sum can't overflow.
            if (frameTotal_ + count > Replay::kMaxFrames) {
                throw LineError{"more than " + std::to_string(Replay::kMaxFrames) + " frames"};
            }
            frameTotal_ += count;
            ReplayFrame frame;
            frame.count = count;
            frame.seconds =
                parsed(words.next("seconds"), "seconds", 0.0f, Replay::kMaxFrameSeconds);
            // Taking the size also clears it, so only the first frame after the change carries it.
            frame.screen = std::exchange(pendingScreen_, std::nullopt);
            replay_.frames.push_back(std::move(frame));
        } else if (name == "down" || name == "move" || name == "up") {
            ReplayEvent event;
            event.kind = name == "down"   ? Kind::PointerDown
                         : name == "move" ? Kind::PointerMove
                                          : Kind::PointerUp;
            event.pointer =
                parsed(words.next("pointer"), "pointer", 0, InputState::kMaxPointers - 1);
            event.position = point(words, kMaxPosition);
            addEvent(event);
        } else if (name == "held" || name == "heldkey") {
            if (!replay_.frames.empty()) throw LineError{"what is held comes before the frames"};
            if (replay_.held.size() >= InputState::kMaxPointers + static_cast<size_t>(Key::Count)) {
                throw LineError{"more held pointers and keys than there are"};
            }
            // For "held" the kind stays at its default, PointerDown, which is what writeReplay
            // expects back.
            ReplayEvent event;
            if (name == "held") {
                event.pointer =
                    parsed(words.next("pointer"), "pointer", 0, InputState::kMaxPointers - 1);
                event.position = point(words, kMaxPosition);
            } else {
                event.kind = Kind::KeyDown;
                event.key = namedKey(words);
            }
            replay_.held.push_back(event);
        } else if (name == "keydown" || name == "keyup") {
            ReplayEvent event;
            event.kind = name == "keydown" ? Kind::KeyDown : Kind::KeyUp;
            event.key = namedKey(words);
            addEvent(event);
        } else if (name == "end") {
            const size_t count =
                parsed(words.next("count"), "count", size_t{0}, Replay::kMaxFrames);
            // Catches a file that lost whole lines in the middle: 240 + 241 + 1 frames need "end
            // 482".
            if (count != frameTotal_) {
                throw LineError{"the file says " + std::to_string(count) + " frames but has " +
                                std::to_string(frameTotal_)};
            }
            ended_ = true;
        } else {
            throw LineError{"unknown item " + shown(name)};
        }
        words.end();
    }

    // Adds the event to the frame line read last. A run is refused, because an event in it
    // couldn't say which of its frames it belongs to.
    void addEvent(const ReplayEvent& event) {
        if (replay_.frames.empty() || replay_.frames.back().count != 1) {
            throw LineError{"an event needs a \"frame\" line before it"};
        }
        std::vector<ReplayEvent>& events = replay_.frames.back().events;
        if (events.size() >= Replay::kMaxEventsPerFrame) {
            throw LineError{"more than " + std::to_string(Replay::kMaxEventsPerFrame) +
                            " events in a frame"};
        }
        events.push_back(event);
    }

    Replay replay_;
    size_t lineNumber_ = 0;
    size_t frameTotal_ = 0;
    bool seeded_ = false;
    bool ended_ = false;
    std::optional<Vec2> pendingScreen_;
};

}  // namespace

std::optional<int32_t> Replay::value(std::string_view name) const {
    for (const auto& [key, value] : progress) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// A run of 240 and a single frame give 241, where frames.size() is 2. The "end" line carries this
// number.
size_t Replay::frameCount() const {
    size_t total = 0;
    for (const ReplayFrame& frame : frames) total += frame.count;
    return total;
}

// The order matters to the parser: the starting screen and the held lines come before the first
// frame, a changed screen right before its frame, and events right after theirs. Values aren't
// checked here, so ones beyond the parser's limits are written but won't read back.
std::string writeReplay(const Replay& replay) {
    std::string out = std::string(kMagic) + " " + std::to_string(Replay::kFormatVersion) + "\n";
    out += "build " + replay.build + "\n";
    out += "scene " + replay.scene + "\n";
    out += "seed " + std::to_string(replay.seed) + "\n";
    out += "clock " + number(replay.clock.time) + " " + number(replay.clock.unscaledTime) + " " +
           number(replay.clock.physicsOwed) + " " + number(replay.clock.timeScale) + "\n";
    out += "screen " + number(replay.screen.x) + " " + number(replay.screen.y) + "\n";
    for (const auto& [key, value] : replay.progress) {
        out += "progress " + key + " " + std::to_string(value) + "\n";
    }
    for (const ReplayEvent& e : replay.held) {
        if (e.kind == Kind::KeyDown) {
            out += "heldkey " + std::string(keyName(e.key)) + "\n";
        } else {
            out += "held " + std::to_string(e.pointer) + " " + number(e.position.x) + " " +
                   number(e.position.y) + "\n";
        }
    }
    for (const ReplayFrame& frame : replay.frames) {
        if (frame.screen) {
            out += "screen " + number(frame.screen->x) + " " + number(frame.screen->y) + "\n";
        }
        if (frame.count == 1) {
            out += "frame " + number(frame.seconds) + "\n";
        } else {
            out += "frames " + std::to_string(frame.count) + " " + number(frame.seconds) + "\n";
        }
        for (const ReplayEvent& event : frame.events) writeEvent(out, event);
    }
    out += "end " + std::to_string(replay.frameCount()) + "\n";
    return out;
}

ReplayRead parseReplay(std::string_view text) {
    if (text.size() > Replay::kMaxBytes) {
        return {std::nullopt, "larger than " + std::to_string(Replay::kMaxBytes) + " bytes"};
    }
    // Declared outside the try block so that the handler can still ask it for the line it had
    // reached.
    Parser parser;
    try {
        return {parser.parse(text), {}};
    } catch (const LineError& error) {
        return {std::nullopt, "line " + std::to_string(parser.line()) + ": " + error.message};
    }
}

ReplayRead loadReplay(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return {std::nullopt, name + ": not a file that can be read"};
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > Replay::kMaxBytes) {
        return {std::nullopt, name + ": larger than " + std::to_string(Replay::kMaxBytes) +
                                  " bytes, not a replay"};
    }
    // Binary mode keeps the bytes read equal to the file's size; with translated line ends the
    // read could come up short and fail.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        return {std::nullopt, name + ": cannot be read"};
    }
    ReplayRead read = parseReplay(text);
    if (!read.replay) read.error = name + ": " + read.error;
    return read;
}

std::string saveReplay(const Replay& replay, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The temporary file lies beside the target, so the rename stays within one folder. If that
    // folder couldn't be created, opening this file fails and the write below reports it.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::string text = writeReplay(replay);
        // The flush brings out write errors while they can still be returned, before the rename
        // replaces the earlier file. The inner block then closes the stream, since Windows may
        // refuse to rename an open file.
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            return "cannot write " + part.string();
        }
    }
    std::filesystem::rename(part, file, error);
    return error ? "cannot write " + file.string() + ": " + error.message() : std::string{};
}

}  // namespace engine
