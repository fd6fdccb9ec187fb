#include "engine/ui/KeyShortcut.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"

namespace engine {

void KeyShortcut::onCreated() {
    const std::string where = "key shortcut on '" + object().name() + "': ";
    for (const std::string& name : keys) {
        if (!keyNamed(name)) world().log().error(where + "unknown key '" + name + "'");
    }
    if (!button()) world().log().error(where + "no button on the object");
}

void KeyShortcut::onDisabled() {
    // Keys that can no longer let go must not leave the button held.
    if (Button* b = button(); b && b->heldBy() == kPointer) b->release(kPointer, false);
}

void KeyShortcut::route(const InputState& input) {
    Button* b = button();
    if (!b) return;
    // Press before release: a key tapped within one frame is a whole click.
    if (anyWentDown(input)) b->press(kPointer);
    if (b->heldBy() == kPointer && !anyHeld(input)) b->release(kPointer, true);
}

bool KeyShortcut::anyWentDown(const InputState& input) const {
    for (const std::string& name : keys) {
        if (auto key = keyNamed(name); key && input.keyWentDown(*key)) return true;
    }
    return false;
}

bool KeyShortcut::anyHeld(const InputState& input) const {
    for (const std::string& name : keys) {
        if (auto key = keyNamed(name); key && input.keyHeld(*key)) return true;
    }
    return false;
}

Button* KeyShortcut::button() const {
    return object().find<Button>();
}

}  // namespace engine
