#pragma once
// The "rate this game" prompt. On a phone the store's own dialog would answer it; here the engine
// shows its own (RateDialog).

namespace engine {

class RatePrompt {
public:
    virtual ~RatePrompt() = default;
    // Shows the prompt unless the player has already rated the game; returns at once.
    virtual void showUnlessRated() = 0;
};

}  // namespace engine
