#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ButtonPressListener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::takesPointers() const {
    // A disabled canvas hides its buttons, so it must not let them be pressed either.
    const Canvas* canvas = object().findInAncestors<Canvas>();
    return interactable && isActiveAndEnabled() && (!canvas || canvas->enabled()) &&
           groupsAllowInteraction(object());
}

void Button::press(int pointer) {
    if (held() || !takesPointers()) return;
    heldBy_ = pointer;
    pressShown_ = false;
    if (auto* listener = world().service<ButtonPressListener>()) listener->buttonPressed(*this);
    invokeAll(onPress);
}

void Button::release(int pointer, bool inside) {
    if (heldBy_ != pointer) return;
    heldBy_ = -1;
    // Unclocked by the time scale: a paused game's buttons show their taps too.
    if (!pressShown_) briefLookUntil_ = world().clock().unscaledTime() + kBriefPressSeconds;
    invokeAll(onRelease);
    if (inside && takesPointers()) clicked();
}

bool Button::looksPressed() const {
    return held() || world().clock().unscaledTime() < briefLookUntil_;
}

void Button::click() {
    if (takesPointers()) clicked();
}

void Button::addClickHandler(std::function<void()> handler) {
    clickHandlers_.push_back(std::move(handler));
}

void Button::clicked() {
    invokeAll(onClick);
    // A copy: a handler may add another.
    const std::vector<std::function<void()>> handlers = clickHandlers_;
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
}

void Button::onDisabled() {
    // A button that vanishes under a finger must not leave its action held.
    if (held()) release(heldBy_, false);
}

}  // namespace engine
