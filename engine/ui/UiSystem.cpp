#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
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

int canvasOrder(const Component& component) {
    const Canvas* canvas = component.object().findInAncestors<Canvas>();
    return canvas ? canvas->order : 0;
}

// As drawn, from the top: a higher canvas order, then later in the hierarchy. A key press held by
// two shown buttons goes to the one on top, as a finger's would: the end panel's CONTINUE, not
// the race control under it that answers to the same pad button.
void sortTopmostFirst(std::vector<KeyShortcut*>& shortcuts) {
    std::vector<std::pair<int, KeyShortcut*>> ordered;
    ordered.reserve(shortcuts.size());
    for (auto it = shortcuts.rbegin(); it != shortcuts.rend(); ++it)
        ordered.emplace_back(canvasOrder(**it), *it);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < ordered.size(); ++i) shortcuts[i] = ordered[i].second;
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

std::optional<ScreenBox> UiSystem::tappableBox(std::string_view label) const {
    for (Button* button : index_.found().buttons) {
        if (!showing(*button)) continue;
        const auto labels = button->object().findInDescendants<Label>();
        if (std::none_of(labels.begin(), labels.end(), [label](const Label* shown) {
                return shown->isActiveAndEnabled() && shown->text == label;
            }))
            continue;
        const ScreenBox box = screenBoxOf(button->object(), input_.screenSize());
        if (buttonAt(box.center()) == button) return box;
    }
    return std::nullopt;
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
    noteButtonsTakingInput();
    if (pointers) routePointers();
    if (keys) routeKeys();
}

void UiSystem::noteButtonsTakingInput() {
    const Canvas* modal = modalCanvas();
    takingInput_.clear();
    for (Button* button : index_.found().buttons) {
        if (showing(*button) && button->takesPointers() && insideModal(button->object(), modal))
            takingInput_.push_back(button);
    }
}

bool UiSystem::tookInputAtFrameStart(const Button& button) const {
    return std::find(takingInput_.begin(), takingInput_.end(), &button) != takingInput_.end();
}

void UiSystem::routePointers() {
    for (const PointerEvent& event : input_.events()) {
        if (event.kind == PointerEvent::Kind::Down) {
            focus_.hide();  // a finger or the mouse has taken over
            // A button that has just come up under the pointer (a click of this frame opened
            // its screen) waits for a press of its own, and does not pass this one through.
            Button* button = buttonAt(event.position);
            if (button && tookInputAtFrameStart(*button)) button->press(event.pointer);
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
    // The focus reaches only what took input when the frame began, as the shortcuts do. A copy
    // of the shortcuts: a press may change the hierarchy.
    std::vector<KeyShortcut*> shortcuts = index_.found().shortcuts;
    KeyShortcut::KeySet taken;
    for (Key key : focus_.route(input_, {takingInput_, shortcuts, modal, input_.screenSize()}))
        taken.set(static_cast<size_t>(key));
    sortTopmostFirst(shortcuts);
    for (KeyShortcut* shortcut : shortcuts) {
        if (!showing(*shortcut) || !shortcut->isActiveAndEnabled()) continue;
        // The modal canvas as it is now: an earlier shortcut's click may have opened one.
        const Button* button = shortcut->object().find<Button>();
        const bool mayPress = button && tookInputAtFrameStart(*button) &&
                              insideModal(shortcut->object(), modalCanvas());
        shortcut->route(input_, mayPress, taken);
    }
}

}  // namespace engine
