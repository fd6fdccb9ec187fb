// The replay parser on any text: what it accepts keeps its bounds and reads back the same after
// being written out again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/Replay.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view carries its length, so input with zero bytes inside, or with no terminator, reaches
    // the parser whole.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ReplayRead read = engine::parseReplay(text);
    // A replay with no error gives true != false and passes. Both together give true != true,
    // neither gives false != false, and either case fails.
    fuzz::check(read.replay.has_value() != !read.error.empty(), "a replay or an error, not both");
    if (!read.replay) return 0;
    const engine::Replay& replay = *read.replay;
    fuzz::check(replay.frameCount() <= engine::Replay::kMaxFrames, "at most kMaxFrames frames");
    fuzz::check(replay.progress.size() <= engine::Replay::kMaxProgressValues,
                "at most kMaxProgressValues values");
    for (const engine::ReplayFrame& frame : replay.frames) {
        fuzz::check(frame.events.size() <= engine::Replay::kMaxEventsPerFrame,
                    "at most kMaxEventsPerFrame events a frame");
        // A frame with a count of 5 must have no events, one with a count of 1 may have some, and
        // a count of 0 fails.
        fuzz::check(frame.count >= 1 && (frame.count == 1 || frame.events.empty()),
                    "only single frames have events");
    }
    // The second parse reads the writer's output, so the two texts may differ in form; only the
    // parsed replays are compared.
    const engine::ReplayRead again = engine::parseReplay(engine::writeReplay(replay));
    fuzz::check(again.replay && *again.replay == replay, "a written replay reads back the same");
    return 0;
}
