#include "engine/ui/ButtonFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiComponentIndex.h"

namespace engine {

namespace {

constexpr Key kPressKeys[] = {Key::Enter, Key::PadA};

// A key that moves the focus: a step along the reading order, or the nearest button a way.
struct Way {
    Key key;
    Key padKey;
    int step;        // +1 the next in reading order, -1 the previous, 0 by direction
    Vec2 direction;  // on the screen, y upward
};
constexpr Way kWays[] = {{Key::Tab, Key::Tab, 1, {0.0f, 0.0f}},
                         {Key::Down, Key::PadDown, 1, {0.0f, 0.0f}},
                         {Key::Up, Key::PadUp, -1, {0.0f, 0.0f}},
                         {Key::Left, Key::PadLeft, 0, {-1.0f, 0.0f}},
                         {Key::Right, Key::PadRight, 0, {1.0f, 0.0f}}};

// Reading order: top to bottom, then left to right; boxes level within a few pixels share a row.
bool readsBefore(const ScreenBox& a, const ScreenBox& b) {
    if (std::abs(a.max.y - b.max.y) > 4.0f) return a.max.y > b.max.y;
    return a.min.x < b.min.x;
}

bool anyWentDown(const InputState& input, std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.keyWentDown(k); });
}

}  // namespace

bool mayTakeFocus(const Button& button, const Canvas* modal) {
    return button.focusable && UiComponentIndex::showing(button) && button.takesPointers() &&
           insideModal(button.object(), modal);
}

std::vector<Button*> ButtonFocus::candidates(const Screen& screen) const {
    std::vector<Button*> found;
    for (Button* button : screen.buttons) {
        if (!mayTakeFocus(*button, screen.modal)) continue;
        const ScreenBox box = screenBoxOf(button->object(), screen.size);
        if (box.max.x > box.min.x && box.max.y > box.min.y) found.push_back(button);
    }
    std::stable_sort(found.begin(), found.end(), [&](const Button* a, const Button* b) {
        return readsBefore(screenBoxOf(a->object(), screen.size),
                           screenBoxOf(b->object(), screen.size));
    });
    return found;
}

bool ButtonFocus::claimed(Key key, const Screen& screen) const {
    return std::any_of(screen.shortcuts.begin(), screen.shortcuts.end(), [&](KeyShortcut* s) {
        const Button* button = s->object().find<Button>();
        return UiComponentIndex::showing(*s) && s->isActiveAndEnabled() && button &&
               mayTakeFocus(*button, screen.modal) && s->answersTo(key);
    });
}

Button* ButtonFocus::firstShown(const std::vector<Button*>& candidates) const {
    for (Button* button : candidates) {
        const KeyShortcut* shortcut = button->object().find<KeyShortcut>();
        if (shortcut && shortcut->isActiveAndEnabled() && shortcut->answersTo(Key::Enter))
            return button;
    }
    return candidates.empty() ? nullptr : candidates.front();
}

Button* ButtonFocus::focused(const Canvas* modal) const {
    Button* button = focused_.live();
    return button && mayTakeFocus(*button, modal) ? button : nullptr;
}

std::vector<Key> ButtonFocus::route(const InputState& input, const Screen& screen) {
    std::vector<Key> taken;
    if (!focused(screen.modal)) focused_ = {};
    const std::vector<Button*> reachable = candidates(screen);
    for (const Way& way : kWays) {
        for (Key key : {way.key, way.padKey}) {
            if (!input.keyWentDown(key) || reachable.empty() || claimed(key, screen)) continue;
            if (std::find(taken.begin(), taken.end(), key) != taken.end()) continue;
            taken.push_back(key);
            if (!focused(screen.modal)) {
                focused_ = firstShown(reachable);
            } else if (way.step != 0) {
                step(reachable, way.step);
            } else {
                aim(way.direction, reachable, screen.size);
            }
        }
    }
    Button* button = focused(screen.modal);
    if (button && anyWentDown(input, {Key::Enter, Key::PadA})) {
        taken.insert(taken.end(), std::begin(kPressKeys), std::end(kPressKeys));
    }
    pressOrRelease(input, button);
    return taken;
}

void ButtonFocus::step(const std::vector<Button*>& candidates, int by) {
    const auto at = std::find(candidates.begin(), candidates.end(), focused_.get());
    const auto count = static_cast<std::ptrdiff_t>(candidates.size());
    const std::ptrdiff_t index = at - candidates.begin();
    focused_ = candidates[static_cast<size_t>(((index + by) % count + count) % count)];
}

void ButtonFocus::aim(Vec2 direction, const std::vector<Button*>& candidates, Vec2 screenSize) {
    Button* current = focused_.get();
    const Vec2 from = screenBoxOf(current->object(), screenSize).center();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* button : candidates) {
        if (button == current) continue;
        const Vec2 offset = screenBoxOf(button->object(), screenSize).center() - from;
        const float along = glm::dot(offset, direction);
        if (along <= 1.0f) continue;
        // Straight ahead beats a little nearer but well aside.
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        const float score = along + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    if (best) focused_ = best;
}

void ButtonFocus::pressOrRelease(const InputState& input, Button* focused) {
    const bool wentDown = anyWentDown(input, {Key::Enter, Key::PadA});
    // Press before release: a key tapped within one frame is a whole click.
    if (focused && wentDown && !held_.live()) {
        focused->press(kPointer);
        if (focused->heldBy() == kPointer) held_ = focused;
    }
    Button* held = held_.live();
    if (!held) {
        held_ = {};
        return;
    }
    const bool stillDown = input.keyHeld(Key::Enter) || input.keyHeld(Key::PadA);
    if (!stillDown || held->heldBy() != kPointer) {
        held_ = {};
        held->release(kPointer, true);
    }
}

}  // namespace engine
