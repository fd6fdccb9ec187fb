#include "engine/input/InputScriptPlayer.h"

#include <utility>

#include "engine/core/GameClock.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {
// The clock sums float frame lengths in double: an event placed on a frame boundary is due in
// the frame that ends there, not one later.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, InputState& input, const GameClock& clock)
    : script_(std::move(script)), input_(input), clock_(clock) {}

bool InputScriptPlayer::finished() const {
    return next_ == script_.events().size() && swipes_.empty();
}

void InputScriptPlayer::beginFrame() {
    const double now = clock_.unscaledTime();
    // Swipes already under way take their next step before new ones press.
    for (SwipeFeeder& swipe : swipes_) swipe.feed(input_, now);
    std::erase_if(swipes_, [](const SwipeFeeder& swipe) { return !swipe.active(); });

    const std::vector<ScriptEvent>& events = script_.events();
    while (next_ < events.size() && events[next_].at <= now + kTimeTolerance) {
        feed(events[next_++]);
    }
}

void InputScriptPlayer::feed(const ScriptEvent& event) {
    const Vec2 screen = input_.screenSize();
    const Vec2 position = event.position.pixels(screen);
    switch (event.kind) {
        case ScriptEvent::Kind::PointerDown:
            input_.pointerDown(event.pointer, position);
            break;
        case ScriptEvent::Kind::PointerMove:
            input_.pointerMove(event.pointer, position);
            break;
        case ScriptEvent::Kind::PointerUp:
            input_.pointerUp(event.pointer, position);
            break;
        case ScriptEvent::Kind::Swipe: {
            SwipeFeeder& swipe = swipes_.emplace_back();
            swipe.start(Swipe{event.pointer, position, event.to.pixels(screen), event.seconds});
            swipe.feed(input_, clock_.unscaledTime());
            break;
        }
        case ScriptEvent::Kind::KeyDown:
            input_.keyDown(event.key);
            break;
        case ScriptEvent::Kind::KeyUp:
            input_.keyUp(event.key);
            break;
    }
}

}  // namespace engine
