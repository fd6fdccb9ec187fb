#pragma once
// The keyboard's and a pad's way round the buttons of the screen on top: a focus that moves
// between the buttons a pointer could press now (visible, enabled, inside the topmost modal
// canvas while one shows) that are focusable, drawn as a frame around the focused one and
// pressed, as a pointer would press it, by Enter or a pad's A.
//
// It stays out of sight until a key moves it: Tab and down (the next button in reading order,
// top to bottom, left to right, round at the end), up (the previous), left and right (the
// nearest button that way), on the arrows or the d-pad. Up and down keep to reading order so
// that every button can be reached where a carousel keeps left and right for itself. The first
// such key shows it without moving it, on the button that Enter presses on its own there, or else
// the first in reading order. An arrow that a shortcut on a focusable button of the screen answers
// to (a carousel's ◀ ▶) stays that shortcut's and moves nothing. While the focus shows, Enter and A
// press the focused button and no shortcut; it goes out of sight when its button does, or when
// a pointer goes down. UiSystem routes it, before the shortcuts.

#include <vector>

#include "engine/core/Weak.h"
#include "engine/input/InputState.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Canvas;
class KeyShortcut;

class ButtonFocus {
public:
    // The pointer number the focus presses with; no real pointer, nor a shortcut, has it.
    static constexpr int kPointer = 1001;

    // What the focus may reach this frame: the interface's buttons and shortcuts, the modal canvas
    // that takes the input (or null) and the screen's size in pixels.
    struct Screen {
        const std::vector<Button*>& buttons;
        const std::vector<KeyShortcut*>& shortcuts;
        const Canvas* modal;
        Vec2 size;
    };

    // Moves, shows or presses for this frame's keys; returns the keys it took, which no shortcut
    // may press with this frame.
    std::vector<Key> route(const InputState& input, const Screen& screen);
    // The button the frame is drawn around, or null while the focus is out of sight.
    Button* focused(const Canvas* modal) const;
    void hide() { focused_ = {}; }
    // Whether a button was framed and is still there; cheaper than focused(), which also asks
    // whether it can be reached.
    bool shown() const { return focused_.get() != nullptr; }
    // Puts the focus out of sight for good once its button has gone (not just until it comes
    // back): called every frame, it costs nothing while the focus is out of sight.
    template <class ModalCanvas>
    void dropIfGone(ModalCanvas&& modal) {
        if (shown() && !focused(modal())) hide();
    }

private:
    std::vector<Button*> candidates(const Screen& screen) const;
    bool claimed(Key key, const Screen& screen) const;
    Button* firstShown(const std::vector<Button*>& candidates) const;
    // On by `by` places in reading order, round at the ends.
    void step(const std::vector<Button*>& candidates, int by);
    // To the nearest button `direction` (on the screen) from the focused one; none, no move.
    void aim(Vec2 direction, const std::vector<Button*>& candidates, Vec2 screenSize);
    void pressOrRelease(const InputState& input, Button* focused);

    Weak<Button> focused_;
    Weak<Button> held_;  // pressed by the focus, until Enter and A are up
};

// Whether a button may hold the focus at all, as the scene says (Button::focusable) and it
// takes pointers now, inside `modal` while one shows.
bool mayTakeFocus(const Button& button, const Canvas* modal);

}  // namespace engine
