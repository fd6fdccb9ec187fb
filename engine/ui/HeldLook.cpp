#include "engine/ui/HeldLook.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine {

const HeldLook* heldLookOf(const SceneObject& object) {
    const Button* button = object.find<Button>();
    // One that takes no pointers any more looks disabled, held or not.
    if (!button || !button->looksPressed() || !button->takesPointers()) return nullptr;
    const HeldLook* look = object.find<HeldLook>();
    return look && look->enabled() ? look : nullptr;
}

}  // namespace engine
