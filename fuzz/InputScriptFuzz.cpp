// The input script parser on any text, and a script it accepts played to its end into the input
// state, in a few hundred frames however long the script lasts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputState.h"
#include "fuzz/FuzzCheck.h"

namespace {

void checkEvents(const engine::InputScript& script) {
    const auto& events = script.events();
    fuzz::check(events.size() <= engine::InputScript::kMaxEvents, "at most kMaxEvents events");
    // Starting from zero makes a negative first time fail too; equal times pass.
    double previous = 0.0;
    for (const engine::ScriptEvent& event : events) {
        fuzz::check(event.at >= previous && event.at <= engine::InputScript::kMaxSeconds,
                    "events come in time order, within kMaxSeconds");
        fuzz::check(event.pointer >= 0 && event.pointer < engine::InputState::kMaxPointers,
                    "every pointer exists");
        previous = event.at;
    }
}

void play(const engine::InputScript& script) {
    constexpr int kFrames = 300;
    // An accepted script may hold no events, and back() needs at least one.
    const double last = script.events().empty() ? 0.0 : script.events().back().at;
    // Spreads the script over 290 frames, leaving ten spare: a last event at 29 seconds gives
    // 0.1-second frames, while one before about 4.8 seconds keeps the 1/60 floor.
    const float frame = std::max(1.0f / 60.0f, static_cast<float>(last / (kFrames - 10)));
    engine::GameClock clock;
    engine::InputState input;
    input.setScreenSize({1280.0f, 720.0f});
    engine::InputScriptPlayer player(script, input, clock);
    // The frame cap ends the loop even if the player never finishes.
    for (int i = 0; i < kFrames && !player.finished(); ++i) {
        clock.beginFrame(frame);
        player.beginFrame();
        input.beginFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log log;
    log.setThreshold(engine::LogLevel::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto script = engine::InputScript::parse(text, "fuzz.script", log);
    // Refusing text is a valid result, so only accepted scripts are held to the checks.
    if (!script) return 0;
    // Checked before playing, because play takes the last event's time as the script's length,
    // which is true only of events in time order.
    checkEvents(*script);
    play(*script);
    return 0;
}
