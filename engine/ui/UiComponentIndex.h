#pragma once
// The interface's components over every loaded scene, in hierarchy order, inactive ones
// included: found by one walk, and found again only when the world's hierarchy has changed.
// The input routing asks for the button under a finger every frame of a race, and the drawing
// for the canvases every drawn frame; neither walks the objects for it. Callers check whether a
// component shows (active, not being destroyed) as they use it.

#include <cstdint>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Component;
class EventSystem;
class KeyShortcut;
class Slider;
class World;

class UiComponentIndex {
public:
    struct Found {
        std::vector<Canvas*> canvases;
        std::vector<Button*> buttons;
        std::vector<Slider*> sliders;
        std::vector<KeyShortcut*> shortcuts;
        std::vector<EventSystem*> eventSystems;
    };

    explicit UiComponentIndex(const World& world) : world_(world) {}

    // Valid until the hierarchy next changes: copy a list before calling out to handlers.
    const Found& found() const;

    // Live and on an active object: what a walk over the active hierarchy would find.
    static bool showing(const Component& component);

private:
    const World& world_;
    mutable Found found_;
    mutable uint64_t version_ = 0;
    mutable bool walked_ = false;
};

}  // namespace engine
