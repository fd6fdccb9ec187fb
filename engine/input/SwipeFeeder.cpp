/*
 * Plays one stored swipe as a small state machine. start() arms it, then each feed() queues one
 * pointer event, with a move per frame until the end point is reached. Timing runs from the frame
 * of the press, not from start(), so a late first feed() does not shorten the swipe.
 */
#include "engine/input/SwipeFeeder.h"

#include <cassert>

#include "engine/input/InputState.h"

namespace engine {

namespace {
// Frame times are floats summed in double: a duration that ends on a frame boundary must count
// as reached in that frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Swipe SwipeFeeder::jumpSwipe(Vec2 screenSize) {
    const Vec2 start = screenSize * kJumpStartShare;
    return Swipe{0, start, start + Vec2(0.0f, kJumpRise), 0.0f};
}

void SwipeFeeder::start(const Swipe& swipe) {
    assert(swipe.pointer >= 0 && swipe.pointer < InputState::kMaxPointers);
    // Where asserts are compiled out, a bad pointer is ignored here and a swipe already running
    // goes on.
    if (swipe.pointer < 0 || swipe.pointer >= InputState::kMaxPointers) return;
    swipe_ = swipe;
    phase_ = Phase::Pressing;
}

void SwipeFeeder::feed(PointerFeed& input, double now) {
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::Pressing:
            input.pointerDown(swipe_.pointer, swipe_.from);
            pressedAt_ = now;
            phase_ = Phase::Moving;
            return;
        case Phase::Moving: {
            const double elapsed = now - pressedAt_;
            const bool arrived = elapsed + kTimeTolerance >= swipe_.seconds;
            // With seconds at 0 and a clock that does not run backwards, arrived is true, so the
            // division is skipped. At 0.125 of 0.5 seconds the share is 0.25.
            const float share = arrived ? 1.0f : static_cast<float>(elapsed / swipe_.seconds);
            input.pointerMove(swipe_.pointer,
                              arrived ? swipe_.to : glm::mix(swipe_.from, swipe_.to, share));
            if (arrived) phase_ = Phase::Releasing;
            return;
        }
        case Phase::Releasing:
            input.pointerUp(swipe_.pointer, swipe_.to);
            phase_ = Phase::Idle;
            return;
    }
}

}  // namespace engine
