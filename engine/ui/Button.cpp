#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::takesPointers() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(object());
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
    if (inside && takesPointers()) invokeAll(onClick);
}

void Button::click() {
    if (takesPointers()) invokeAll(onClick);
}

void Button::onDisabled() {
    // A button that vanishes under a finger must not leave its action held.
    if (held()) release(heldBy_, false);
}

}  // namespace engine
