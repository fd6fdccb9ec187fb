#pragma once
// A button: a click when a pointer that went down on it comes up on it, and press and release
// for buttons held down (the race controls, several at once under several fingers). Each event
// calls the actions bound to it in the scene. A button that is not interactable (or disabled,
// or under a locked canvas group) takes no pointers; one already held still gets its release.

#include <functional>
#include <vector>

#include "engine/core/ActionBinding.h"
#include "engine/core/Component.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ActionBinding> onClick;
    std::vector<ActionBinding> onPress;
    std::vector<ActionBinding> onRelease;

    static void describe(Fields<Button>& f) {
        f.field("interactable", &Button::interactable)
            .field("onClick", &Button::onClick)
            .field("onPress", &Button::onPress)
            .field("onRelease", &Button::onRelease);
    }

    // What the pointer routing (and the autopilot, and tests) do to the button.
    void press(int pointer);
    // `inside`: the pointer came up over the button, which makes it a click too.
    void release(int pointer, bool inside);
    void click();
    // Code that runs on every click, after the bound actions: the buttons an engine dialog or a
    // link component makes for itself.
    void addClickHandler(std::function<void()> handler);
    bool held() const { return heldBy_ >= 0; }
    int heldBy() const { return heldBy_; }
    // Whether it is drawn pressed: held, or let go before any drawing showed it held (a tap
    // within one frame), for kBriefPressSeconds of frame time after the release.
    bool looksPressed() const;
    // The drawing says it has shown the held button.
    void notePressShown() const { pressShown_ = true; }
    static constexpr double kBriefPressSeconds = 0.15;
    // Takes pointers now: interactable, enabled, active, on an enabled canvas and not locked by a
    // canvas group.
    bool takesPointers() const;

protected:
    void onDisabled() override;

private:
    void clicked();

    int heldBy_ = -1;
    mutable bool pressShown_ = false;
    double briefLookUntil_ = -1.0;  // unscaled time; a tap's pressed look lasts until then
    std::vector<std::function<void()>> clickHandlers_;
};

}  // namespace engine
