#pragma once
// Feeds one swipe into the input (InputState, or a window's touches) over successive frames: the
// press, then moves towards the end point, then the release, each in a frame of its own. A press
// and a move in the same frame would leave no movement between two frames to read, so a swipe can
// only be seen this way.
//
// Call feed() once per frame while active(). Times are unscaled seconds (GameClock's
// unscaledTime), so a swipe also completes while the game is paused.

#include "engine/math/Math.h"

namespace engine {

class PointerFeed;

struct Swipe {
    int pointer = 0;  // 0 is the primary pointer
    Vec2 from{0.0f};  // screen pixels, origin bottom left
    Vec2 to{0.0f};
    // Time from the press to reaching `to`; 0 moves there in the frame after the press.
    float seconds = 0.0f;
};

class SwipeFeeder {
public:
    // The jump swipe rises this far within one frame; the horse needs more than 10 pixels.
    static constexpr float kJumpRise = 40.0f;
    // Where the jump swipe starts, as shares of the screen: the middle, at 40 % of the height,
    // clear of the race buttons in the bottom corners.
    static constexpr Vec2 kJumpStartShare{0.5f, 0.4f};

    // The upward swipe that makes the horse jump, on the primary pointer: press, one move of
    // kJumpRise pixels up, release, in three consecutive frames.
    static Swipe jumpSwipe(Vec2 screenSize);

    // Replaces whatever swipe was running; the press goes out at the next feed().
    void start(const Swipe& swipe);
    bool active() const { return phase_ != Phase::Idle; }
    // Queues this frame's event of the swipe; nothing when idle.
    void feed(PointerFeed& input, double now);

private:
    enum class Phase { Idle, Pressing, Moving, Releasing };

    Swipe swipe_;
    Phase phase_ = Phase::Idle;
    double pressedAt_ = 0.0;
};

}  // namespace engine
