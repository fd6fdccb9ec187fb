#pragma once
// The store's "rate this game" prompt. On a phone the store's own dialog answers it; on desktop
// and in tests a recorder stands in, counting what was asked.

namespace engine {

class RatePrompt {
public:
    virtual ~RatePrompt() = default;
    // Shows the prompt unless the player has already rated the game.
    virtual void showUnlessRated() = 0;
};

class RecordedRatePrompt : public RatePrompt {
public:
    void showUnlessRated() override { ++requests_; }
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

}  // namespace engine
