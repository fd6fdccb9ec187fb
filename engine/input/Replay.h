#pragma once
// A recorded race: everything its frames depend on, so that it can be ridden again exactly. The
// random seed and the clock where the race's scene starts, the values of the progress the game
// reads, the screen size that pointer positions refer to, and for every frame its length and the
// input events that reached the game in it.
//
// The text form, one item per line (words separated by one space; '#' lines are comments):
//
//   horse-racing replay 1                    the first line: the format and its version
//   build 0.1.0 1a2b3c4                      the program version and commit that recorded it
//   scene game                               the scene the race is in
//   seed 12345                               the random seed the scene started with
//   clock 61.25 63.5 0.004 1                 game time, unscaled time, owed physics time, scale
//   screen 1280 720                          screen pixels (again before a frame that changes it)
//   progress wins 3                          a value of the progress (name, 32-bit integer)
//   held 0 960 540                           a pointer held down where the race starts
//   heldkey Up                               a key held down where the race starts
//   frames 240 0.016666668                   240 frames of that many seconds, without input
//   frame 0.0171                             one frame...
//   down 0 1100.5 80                         ...and its events: pointer down, move, up
//   move 0 1100.5 90                           (pointer, x, y in pixels from the bottom left)
//   up 0 1100.5 90
//   keydown Up                               key down, key up (InputState's key names)
//   keyup Up
//   end 482                                  the last line: the number of frames
//
// Numbers are written so that they read back to the same bits (shortest round trip). Reading
// is strict and bounded: at most kMaxBytes of text (checked before parsing), kMaxFrames frames,
// kMaxEventsPerFrame events in a frame, kMaxProgressValues values; a missing or wrong "end" line
// marks a cut file. Anything else is refused with the line and what is wrong.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameClock.h"
#include "engine/input/InputState.h"
#include "engine/math/Math.h"

namespace engine {

struct ReplayEvent {
    enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind = Kind::PointerDown;
    int pointer = 0;
    Vec2 position{0.0f};
    Key key = Key::Space;
    bool operator==(const ReplayEvent&) const = default;
};

// One frame, or a run of frames of one length without events.
struct ReplayFrame {
    float seconds = 0.0f;  // the frame's unscaled length
    uint32_t count = 1;    // more than 1 only for a run without events
    std::vector<ReplayEvent> events;
    std::optional<Vec2> screen;  // set when the screen size changed before this frame
    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    static constexpr int kFormatVersion = 1;
    static constexpr size_t kMaxBytes = 64u << 20;
    static constexpr size_t kMaxFrames = 1u << 21;  // ten hours at 60 frames a second
    static constexpr size_t kMaxEventsPerFrame = 256;
    static constexpr size_t kMaxProgressValues = 256;
    static constexpr float kMaxFrameSeconds = 1.0f;

    std::string build;  // "version commit"
    std::string scene;
    uint64_t seed = 0;
    GameClock::State clock;
    Vec2 screen{1920.0f, 1080.0f};
    std::vector<std::pair<std::string, int32_t>> progress;
    // What was held down where the race started: PointerDown and KeyDown events.
    std::vector<ReplayEvent> held;
    std::vector<ReplayFrame> frames;

    std::optional<int32_t> value(std::string_view name) const;
    // Frames, runs counted in full.
    size_t frameCount() const;
    bool operator==(const Replay&) const = default;
};

struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;  // set when replay is empty: "line 7: ..."
};

std::string writeReplay(const Replay& replay);
ReplayRead parseReplay(std::string_view text);
// Reads a file of at most Replay::kMaxBytes and parses it; the error names the file.
ReplayRead loadReplay(const std::filesystem::path& file);
// Writes `replay` to `file` through a temporary file, so a reader never sees half of it.
// Returns an error text, empty when written.
std::string saveReplay(const Replay& replay, const std::filesystem::path& file);

}  // namespace engine
