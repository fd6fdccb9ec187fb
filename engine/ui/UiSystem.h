#pragma once
// Routes the frame's pointer events to the interface: a pointer that goes down over a button
// presses the topmost one that takes pointers (the last in drawing order: higher canvas order,
// then later in the hierarchy); when that pointer comes up the button is released, and clicked
// if the pointer is still over it. Keys reach the buttons that have a KeyShortcut the same way.
// While a modal canvas shows, only the buttons inside the topmost one take pointers and keys.
// One press, one action: a press goes only to a button that took input when the frame began, so
// however quickly a press and its release come (both within one frame), the screen a click opens
// or uncovers never takes that frame's presses too; and a key press holds one button at most,
// the topmost as drawn.
// The keys move and press a focus (ButtonFocus) before they reach the shortcuts.
// Runs at the start of the frame, right after input is read, and only where the scene has an
// EventSystem.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/ui/ButtonFocus.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiComponentIndex.h"

namespace engine {

class Button;
class Canvas;
class InputState;
class World;

class UiSystem : public FrameSystem {
public:
    UiSystem(World& world, InputState& input) : world_(world), input_(input) {}

    void beginFrame() override;
    // The button a pointer at `position` would press, or null.
    Button* buttonAt(Vec2 position) const;
    // The screen box of a button that shows `label` (on itself or below it) where a tap at the
    // box's centre would press it now; none while no such button shows, or another covers it,
    // or it takes no pointers. How a test that sees only the screen finds where to tap.
    std::optional<ScreenBox> tappableBox(std::string_view label) const;
    // The button the keyboard's and a pad's focus is on, or null while it is out of sight.
    Button* focusedButton() const {
        return focus_.shown() ? focus_.focused(modalCanvas()) : nullptr;
    }

private:
    void routePointers();
    // The slider on the object of the button held by `pointer` follows it to `position`.
    void dragSlider(int pointer, Vec2 position);
    void routeKeys();
    // The modal canvas that takes the input now, or null: the last drawn of those showing.
    const Canvas* modalCanvas() const;
    // Notes the buttons that take input before any of this frame's presses is routed.
    void noteButtonsTakingInput();
    bool tookInputAtFrameStart(const Button& button) const;

    World& world_;
    InputState& input_;
    UiComponentIndex index_{world_};
    // Live for the frame: objects are destroyed only at its end.
    std::vector<Button*> takingInput_;
    ButtonFocus focus_;
};

}  // namespace engine
