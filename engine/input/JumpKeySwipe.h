#pragma once
// The desktop's jump keys: a press of Space (or of a pad's Y) sends the same input as the upward
// swipe a player makes on a phone (SwipeFeeder::jumpSwipe, on the primary pointer), so the game
// reads one gesture whatever the device.
//
// Join the world after InputState (World::addSystem order): it reads the key presses of the
// frame, so the swipe's press shows in the next frame, its move in the one after and its
// release in the third. A press while a swipe is still running is ignored, and so is one
// while the primary pointer is held.

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/SwipeFeeder.h"

namespace engine {

class GameClock;

class JumpKeySwipe : public FrameSystem {
public:
    JumpKeySwipe(InputState& input, const GameClock& clock,
                 std::vector<Key> keys = {Key::Space, Key::PadY});

    void beginFrame() override;
    bool swiping() const { return feeder_.active(); }

private:
    InputState& input_;
    const GameClock& clock_;
    std::vector<Key> keys_;
    SwipeFeeder feeder_;
};

}  // namespace engine
