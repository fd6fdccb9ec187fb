#pragma once
// Timed input read from a text file, for tests and demonstrations; InputScriptPlayer feeds it.
//
// One event per line: a time, an action and its arguments, separated by spaces or tabs. '#'
// starts a comment that runs to the end of the line; blank lines are skipped.
//
//   # seconds  action   arguments
//   0.5        press    0 50% 40%            # pointer 0 down at the middle, 40 % up
//   0.6        move     0 50% 45%
//   0.7        release  0 50% 45%
//   2          swipe    0 50% 40% 50% 60% 0.1   # pointer, from, to, seconds to get there
//   3          keydown  Space
//   3.1        keyup    Space
//   4          hold     Up 2.5               # down at 4, up at 6.5
//
// Times are seconds since the start of the run in unscaled frame time: the sum of the frames'
// lengths before the time scale, so a paused game still plays its script and a headless run at
// a fixed frame length repeats exactly. They never decrease from one line to the next. An event
// takes effect in the first frame whose unscaled clock has reached its time (an event at 0 in
// the first frame).
//
// Pointers are 0 (the primary pointer: left button, first finger) to InputState::kMaxPointers-1.
// A position is two values, x then y, each either pixels from the bottom-left corner (340,
// 12.5) or a percentage of the screen's width or height (50%), resolved against
// InputState::screenSize() when the event is fed, so a script fits any window.
// A swipe presses at its start, moves towards its end over its seconds (every frame, in a
// straight line) and releases in the frame after it arrives; the horse jumps only on a rise of
// more than 10 pixels between two frames, so a jump swipe is short. Keys are Left, Right, Up,
// Down, W, A, S, D, Space, Escape, Enter, F8, F9, F11, F12, in any letter case.
//
// Parsing is strict: the first bad line is logged as one error "FILE:LINE: what is wrong" and
// the whole script is refused. Limits: kMaxBytes of text, kMaxEvents events (a hold counts
// two), times and durations up to kMaxSeconds.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/math/Math.h"

namespace engine {

class Log;

// A position in pixels, or per axis as a share of the screen (0 to 1).
struct ScreenPoint {
    Vec2 value{0.0f};
    bool xIsShare = false;
    bool yIsShare = false;

    Vec2 pixels(Vec2 screenSize) const {
        return {xIsShare ? value.x * screenSize.x : value.x,
                yIsShare ? value.y * screenSize.y : value.y};
    }
};

struct ScriptEvent {
    enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, Swipe, KeyDown, KeyUp };
    double at = 0.0;  // unscaled seconds since the run started
    Kind kind = Kind::PointerDown;
    int pointer = 0;
    ScreenPoint position;  // where a pointer event happens; where a swipe starts
    ScreenPoint to;        // where a swipe ends
    float seconds = 0.0f;  // how long a swipe takes to reach `to`
    Key key = Key::Space;
    int line = 0;  // the line of the file it came from
};

class InputScript {
public:
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr size_t kMaxEvents = 10000;
    static constexpr double kMaxSeconds = 24.0 * 3600.0;

    // Reads and parses a file; nothing, after logging the error, when it is not a regular file
    // (a FIFO or a folder), cannot be read or a line is bad.
    static std::optional<InputScript> load(const std::filesystem::path& file, Log& log);
    // Parses text; `source` names it in messages (normally the file's path).
    static std::optional<InputScript> parse(std::string_view text, std::string_view source,
                                            Log& log);

    // In the order they take effect: by time, lines at the same time in file order.
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace engine
