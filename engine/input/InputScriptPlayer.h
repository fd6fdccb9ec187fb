#pragma once
// Plays an InputScript into InputState as the run goes on, by the unscaled clock.
//
// Join the world before InputState (World::addSystem order): its beginFrame queues the events
// that are due, and InputState's beginFrame right after makes them this frame's input. Joined
// after, every event would show one frame late.

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/SwipeFeeder.h"

namespace engine {

class GameClock;
class InputState;

class InputScriptPlayer : public FrameSystem {
public:
    InputScriptPlayer(InputScript script, InputState& input, const GameClock& clock);

    void beginFrame() override;
    // Every event fed and every swipe released.
    bool finished() const;

private:
    void feed(const ScriptEvent& event);

    InputScript script_;
    InputState& input_;
    const GameClock& clock_;
    size_t next_ = 0;
    // One per swipe in progress; never more than the script has swipes.
    std::vector<SwipeFeeder> swipes_;
};

}  // namespace engine
