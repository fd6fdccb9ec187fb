#pragma once
// Keys that hold the Button on the same object, as a pointer would: the button is pressed when
// one of its keys goes down, and released (and clicked) when the last of them comes up. Key
// names as engine::keyNamed reads them ("Left", "W", "Space", "Escape", "Enter"...), taken when
// the shortcut comes to life; an unknown name is reported then and does nothing. A pad's key
// that means the same (engine::padKeyFor: the d-pad for an arrow, A for Enter, B for Escape)
// holds the button too. The keys hold the
// button as one more pointer (kPointer), so a finger and a key never press it twice: whichever
// presses first holds it until it lets go. The Button must be on the object by the time the
// shortcut comes to life (one missing is reported then). UiSystem routes the keys.

#include <bitset>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/input/InputState.h"

namespace engine {

class Button;

class KeyShortcut : public Component {
public:
    // The pointer number the keys press with; no real pointer has it.
    static constexpr int kPointer = 1000;

    std::vector<std::string> keys;

    static void describe(Fields<KeyShortcut>& f) { f.field("keys", &KeyShortcut::keys); }

    // A set of keys, by Key's value.
    using KeySet = std::bitset<static_cast<size_t>(Key::Count)>;

    // Presses or releases the button for this frame's keys; with `mayPress` false (a dialog
    // covers it, or it came up during this frame) a key only lets go of a button it holds. A key
    // press in `taken` went to another part of the interface already (another button, or the
    // focus); the one this button takes is added.
    void route(const InputState& input, bool mayPress, KeySet& taken);
    // Whether `key` holds the button (a pad's key meaning one named too).
    bool answersTo(Key key) const;

protected:
    void onCreated() override;
    void onDisabled() override;

private:
    void pressForAKeyDown(Button& b, const InputState& input, KeySet& taken) const;
    bool anyHeld(const InputState& input) const;
    Button* button() const;

    std::vector<Key> resolved_;  // the known keys among `keys`
};

}  // namespace engine
