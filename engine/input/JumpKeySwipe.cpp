#include "engine/input/JumpKeySwipe.h"

#include <algorithm>

#include "engine/core/GameClock.h"

namespace engine {

JumpKeySwipe::JumpKeySwipe(InputState& input, const GameClock& clock, std::vector<Key> keys)
    : input_(input), clock_(clock), keys_(std::move(keys)) {}

void JumpKeySwipe::beginFrame() {
    if (feeder_.active()) {
        feeder_.feed(input_, clock_.unscaledTime());
        return;
    }
    // A held primary pointer (the mouse, a script's finger) keeps its gesture: a second press on
    // it would only be a repeat, and the swipe's release would end the other gesture.
    const bool pressed =
        std::any_of(keys_.begin(), keys_.end(), [&](Key key) { return input_.keyWentDown(key); });
    if (!pressed || input_.primaryHeld()) return;
    feeder_.start(SwipeFeeder::jumpSwipe(input_.screenSize()));
    feeder_.feed(input_, clock_.unscaledTime());
}

}  // namespace engine
