#pragma once
// Routes the frame's pointer events to the interface: a pointer that goes down over a button
// presses the topmost one that takes pointers (the last in drawing order: higher canvas order,
// then later in the hierarchy); when that pointer comes up the button is released, and clicked
// if the pointer is still over it. Keys reach the buttons that have a KeyShortcut the same way.
// While a modal canvas shows, only the buttons inside the topmost one take pointers and keys.
// Runs at the start of the frame, right after input is read, and only where the scene has an
// EventSystem.

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Canvas;
class EventSystem;
class InputState;
class KeyShortcut;
class Slider;
class World;

class UiSystem : public FrameSystem {
public:
    UiSystem(World& world, InputState& input) : world_(world), input_(input) {}

    void beginFrame() override;
    // The button a pointer at `position` would press, or null.
    Button* buttonAt(Vec2 position) const;

private:
    void routePointers();
    // The slider on the object of the button held by `pointer` follows it to `position`.
    void dragSlider(int pointer, Vec2 position);
    void routeKeys();
    // The modal canvas that takes the input now, or null: the last drawn of those showing.
    const Canvas* modalCanvas() const;

    // The interface's components over every loaded scene, in hierarchy order, inactive ones
    // included: found by one walk, and found again only when the world's hierarchy has changed
    // (a race asks for the button under a finger every frame).
    struct Found {
        uint64_t version = 0;
        bool walked = false;
        std::vector<Canvas*> canvases;
        std::vector<Button*> buttons;
        std::vector<Slider*> sliders;
        std::vector<KeyShortcut*> shortcuts;
        std::vector<EventSystem*> eventSystems;
    };
    const Found& found() const;

    World& world_;
    InputState& input_;
    mutable Found found_;
};

}  // namespace engine
