/*
 * Resolves the key names once, when the shortcut comes to life, then turns those keys' presses and
 * releases into those of the Button on the same object. No pressed state is kept here: the
 * button's heldBy() tells whether the keys hold it. The taken set passes from one route() call to
 * the next, so the order of the calls decides who gets a key.
 */
#include "engine/ui/KeyShortcut.h"

#include <algorithm>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"

namespace engine {

void KeyShortcut::onCreated() {
    const std::string where = "key shortcut on '" + object().name() + "': ";
    resolved_.clear();
    for (const std::string& name : keys) {
        if (const std::optional<Key> key = keyNamed(name)) {
            resolved_.push_back(*key);
            if (const std::optional<Key> pad = padKeyFor(*key)) resolved_.push_back(*pad);
        } else {
            world().log().error(where + "unknown key '" + name + "'");
        }
    }
    if (!button()) world().log().error(where + "no button on the object");
}

void KeyShortcut::onDisabled() {
    // Keys that can no longer let go must not leave the button held.
    if (Button* b = button(); b && b->heldBy() == kPointer) b->release(kPointer, false);
}

void KeyShortcut::route(const InputState& input, bool mayPress, KeySet& taken) {
    Button* b = button();
    if (!b) return;
    // Press before release: a key tapped within one frame is a whole click.
    if (mayPress) pressForAKeyDown(*b, input, taken);
    // Runs with mayPress false too, so a dialog opening during a hold does not keep the button
    // down. With two keys held, letting one up releases nothing.
    if (b->heldBy() == kPointer && !anyHeld(input)) b->release(kPointer, true);
}

void KeyShortcut::pressForAKeyDown(Button& b, const InputState& input, KeySet& taken) const {
    for (Key key : resolved_) {
        const auto bit = static_cast<size_t>(key);
        // A taken key is passed over without ending the search, so another of the keys can still
        // press.
        if (!input.keyWentDown(key) || taken[bit]) continue;
        b.press(kPointer);
        // A second key going down in this frame is not added and stays free for other shortcuts.
        taken.set(bit);
        return;
    }
}

bool KeyShortcut::answersTo(Key key) const {
    return std::find(resolved_.begin(), resolved_.end(), key) != resolved_.end();
}

bool KeyShortcut::anyHeld(const InputState& input) const {
    return std::any_of(resolved_.begin(), resolved_.end(),
                       [&](Key key) { return input.keyHeld(key); });
}

Button* KeyShortcut::button() const {
    return object().find<Button>();
}

}  // namespace engine
