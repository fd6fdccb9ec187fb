#include "engine/ui/ButtonFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiComponentIndex.h"

namespace engine {

namespace {

// A key that moves the focus (the pad's d-pad the same as the arrows): a step along the reading
// order, or the nearest button a way.
struct Way {
    Key key;
    int step;        // +1 the next in reading order, -1 the previous, 0 by direction
    Vec2 direction;  // on the screen, y upward
};
constexpr Way kWays[] = {{Key::Tab, 1, {0.0f, 0.0f}},
                         {Key::Down, 1, {0.0f, 0.0f}},
                         {Key::Up, -1, {0.0f, 0.0f}},
                         {Key::Left, 0, {-1.0f, 0.0f}},
                         {Key::Right, 0, {1.0f, 0.0f}}};

// The key and the pad button that means the same, if there is one.
std::vector<Key> withPadKey(Key key) {
    const std::optional<Key> pad = padKeyFor(key);
    if (pad) return {key, *pad};
    return {key};
}

// Reading order: top to bottom, then left to right; boxes level within a few pixels share a row.
bool readsBefore(const ScreenBox& a, const ScreenBox& b) {
    if (std::abs(a.max.y - b.max.y) > 4.0f) return a.max.y > b.max.y;
    return a.min.x < b.min.x;
}

// Enter or the pad's A presses the framed button.
bool pressWentDown(const InputState& input) {
    const std::vector<Key> keys = withPadKey(Key::Enter);
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.keyWentDown(k); });
}

bool pressHeld(const InputState& input) {
    const std::vector<Key> keys = withPadKey(Key::Enter);
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.keyHeld(k); });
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
    // Built only when a focus key went down: route runs on every frame a key changes.
    std::optional<std::vector<Button*>> found;
    auto reachable = [&]() -> const std::vector<Button*>& {
        if (!found) found = candidates(screen);
        return *found;
    };
    for (const Way& way : kWays) {
        for (Key key : withPadKey(way.key)) {
            if (!input.keyWentDown(key) || reachable().empty() || claimed(key, screen)) continue;
            if (std::find(taken.begin(), taken.end(), key) != taken.end()) continue;
            taken.push_back(key);
            if (!focused(screen.modal)) {
                focused_ = firstShown(reachable());
            } else if (way.step != 0) {
                step(reachable(), way.step);
            } else {
                aim(way.direction, reachable(), screen.size);
            }
        }
    }
    Button* button = focused(screen.modal);
    if (button && pressWentDown(input)) {
        const std::vector<Key> pressKeys = withPadKey(Key::Enter);
        taken.insert(taken.end(), pressKeys.begin(), pressKeys.end());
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
    const bool wentDown = pressWentDown(input);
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
    const bool stillDown = pressHeld(input);
    if (!stillDown || held->heldBy() != kPointer) {
        held_ = {};
        held->release(kPointer, true);
    }
}

}  // namespace engine
