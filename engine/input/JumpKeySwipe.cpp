#include "engine/input/JumpKeySwipe.h"

#include "engine/core/GameClock.h"

namespace engine {

JumpKeySwipe::JumpKeySwipe(InputState& input, const GameClock& clock, Key key)
    : input_(input), clock_(clock), key_(key) {}

void JumpKeySwipe::beginFrame() {
    if (feeder_.active()) {
        feeder_.feed(input_, clock_.unscaledTime());
        return;
    }
    // A held primary pointer (the mouse, a script's finger) keeps its gesture: a second press on
    // it would only be a repeat, and the swipe's release would end the other gesture.
    if (!input_.keyWentDown(key_) || input_.primaryHeld()) return;
    feeder_.start(SwipeFeeder::jumpSwipe(input_.screenSize()));
    feeder_.feed(input_, clock_.unscaledTime());
}

}  // namespace engine
