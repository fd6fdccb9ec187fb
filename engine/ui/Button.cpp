#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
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
    invokeAll(onPress);
}

void Button::release(int pointer, bool inside) {
    if (heldBy_ != pointer) return;
    heldBy_ = -1;
    invokeAll(onRelease);
    if (inside && takesPointers()) clicked();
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
