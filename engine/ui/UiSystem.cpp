#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
bool anyKeyChanged(const InputState& input) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (input.keyWentDown(key) || input.keyWentUp(key)) return true;
    }
    return false;
}

int canvasOrder(const Button& button) {
    const Canvas* canvas = button.object().findInAncestors<Canvas>();
    return canvas ? canvas->order : 0;
}

constexpr auto showing = &UiComponentIndex::showing;

}  // namespace

const Canvas* UiSystem::modalCanvas() const {
    const Canvas* topmost = nullptr;
    for (const Canvas* canvas : index_.found().canvases) {
        if (!canvas->modal || !showing(*canvas) || !canvas->isActiveAndEnabled()) continue;
        // As drawn: a higher order on top, then later in the hierarchy.
        if (!topmost || canvas->order >= topmost->order) topmost = canvas;
    }
    return topmost;
}

Button* UiSystem::buttonAt(Vec2 position) const {
    Button* topmost = nullptr;
    int topmostOrder = 0;
    const Canvas* modal = modalCanvas();
    for (Button* button : index_.found().buttons) {
        if (!showing(*button) || !button->takesPointers() || !insideModal(button->object(), modal))
            continue;
        if (!screenBoxOf(button->object(), input_.screenSize()).contains(position)) continue;
        // Later in hierarchy order draws on top; a higher canvas order beats both.
        const int order = canvasOrder(*button);
        if (!topmost || order >= topmostOrder) {
            topmost = button;
            topmostOrder = order;
        }
    }
    return topmost;
}

void UiSystem::beginFrame() {
    focus_.dropIfGone([this] { return modalCanvas(); });
    const bool pointers = !input_.events().empty();
    // Shortcuts only change on frames where a key did, so most frames walk nothing.
    const bool keys = anyKeyChanged(input_);
    if (!pointers && !keys) return;
    const auto& systems = index_.found().eventSystems;
    if (std::none_of(systems.begin(), systems.end(),
                     [](const EventSystem* s) { return showing(*s); }))
        return;
    if (pointers) routePointers();
    if (keys) routeKeys();
}

void UiSystem::routePointers() {
    for (const PointerEvent& event : input_.events()) {
        if (event.kind == PointerEvent::Kind::Down) {
            focus_.hide();  // a finger or the mouse has taken over
            if (Button* button = buttonAt(event.position)) button->press(event.pointer);
            dragSlider(event.pointer, event.position);
        } else if (event.kind == PointerEvent::Kind::Move) {
            dragSlider(event.pointer, event.position);
        } else if (event.kind == PointerEvent::Kind::Up) {
            Button* over = buttonAt(event.position);
            // A copy: a release may change the hierarchy (a click opens a panel).
            const std::vector<Button*> buttons = index_.found().buttons;
            for (Button* button : buttons) {
                if (!button->destroying() && button->heldBy() == event.pointer) {
                    button->release(event.pointer, button == over);
                }
            }
        }
    }
}

void UiSystem::dragSlider(int pointer, Vec2 position) {
    const std::vector<Slider*> sliders = index_.found().sliders;  // a change handler may change it
    for (Slider* slider : sliders) {
        if (!showing(*slider)) continue;
        const Button* button = slider->object().find<Button>();
        if (!button || button->heldBy() != pointer) continue;
        slider->dragTo(position.x, screenBoxOf(slider->object(), input_.screenSize()));
    }
}

void UiSystem::routeKeys() {
    const Canvas* modal = modalCanvas();
    // Copies: a press may change the hierarchy.
    const std::vector<Button*> buttons = index_.found().buttons;
    const std::vector<KeyShortcut*> shortcuts = index_.found().shortcuts;
    const std::vector<Key> taken =
        focus_.route(input_, {buttons, shortcuts, modal, input_.screenSize()});
    for (KeyShortcut* shortcut : shortcuts) {
        if (!showing(*shortcut) || !shortcut->isActiveAndEnabled()) continue;
        shortcut->route(input_, insideModal(shortcut->object(), modal), taken);
    }
}

}  // namespace engine
