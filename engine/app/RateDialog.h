#pragma once
// The rate prompt as a small modal dialog over the screen, made of the engine's interface
// widgets: "Enjoying the race?", a line of text, RATE NOW and LATER. RATE NOW opens the game's
// store page through the world's link opener and remembers the answer in the settings store
// under kRatedKey, flushed at once, so the dialog never comes back, in this run or a later one;
// LATER (or Escape) only closes it. While it shows, input reaches nothing else. It needs no game
// time (the end-of-race panel stops it) and holds nothing up: showUnlessRated() builds it and
// returns. Asked again while it shows, it stays the one dialog. It belongs to the scene that is
// active when it opens and ends with it.

#include <string_view>

#include "engine/app/RatePrompt.h"
#include "engine/core/Weak.h"

namespace engine {

class SceneObject;
class World;

class RateDialog : public RatePrompt {
public:
    // A key of its own beside the game's progress keys: 1 once the player chose to rate.
    static constexpr std::string_view kRatedKey = "rated";

    explicit RateDialog(World& world) : world_(world) {}

    void showUnlessRated() override;
    bool showing() const;
    // The dialog's root object while it shows; its buttons are "Card/RateNow" and "Card/Later".
    SceneObject* dialog() const;

private:
    bool rated() const;
    void fillCard(SceneObject& card);
    void rateNow();
    void close();

    World& world_;
    Weak<SceneObject> dialog_;
};

}  // namespace engine
