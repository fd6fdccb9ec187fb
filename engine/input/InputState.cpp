/*
 * Gathers pointer and key events as they arrive and turns them into one picture per frame. The
 * feeding calls only append to queues; beginFrame takes the queues over and replays them in order.
 * Held states and positions last from frame to frame, while the went-down and went-up flags
 * describe a single frame. holdQuietly skips the queue and writes the held state at once.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

namespace {

// A new Key needs its row here at the same place as in the enum. The spelling given is the one
// keyName returns.
constexpr std::array<std::pair<std::string_view, Key>, static_cast<size_t>(Key::Count)> kKeyNames{
    {{"Left", Key::Left},
     {"Right", Key::Right},
     {"Up", Key::Up},
     {"Down", Key::Down},
     {"W", Key::W},
     {"A", Key::A},
     {"S", Key::S},
     {"D", Key::D},
     {"Space", Key::Space},
     {"Escape", Key::Escape},
     {"Enter", Key::Enter},
     {"F8", Key::F8},
     {"F9", Key::F9},
     {"F11", Key::F11},
     {"F12", Key::F12},
     {"Tab", Key::Tab},
     {"PadUp", Key::PadUp},
     {"PadDown", Key::PadDown},
     {"PadLeft", Key::PadLeft},
     {"PadRight", Key::PadRight},
     {"PadA", Key::PadA},
     {"PadB", Key::PadB},
     {"PadX", Key::PadX},
     {"PadY", Key::PadY},
     {"PadStart", Key::PadStart},
     {"PadLeftTrigger", Key::PadLeftTrigger},
     {"PadRightTrigger", Key::PadRightTrigger}}};

// Every key named once, in the order of Key, so that a name is found by its key's value too.
constexpr bool namesFollowTheKeys() {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        // A forgotten row leaves an empty name at the end of the array, which the first test
        // catches; a swapped pair fails the second.
        if (kKeyNames[i].first.empty() || kKeyNames[i].second != static_cast<Key>(i)) return false;
    }
    return true;
}
static_assert(namesFollowTheKeys(), "a key without its name, or out of order");

bool sameLetters(std::string_view a, std::string_view b) {
    // Folds only A to Z, so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Passing both ends makes the lengths count, so "F1" does not match "F11".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
    for (const auto& [text, key] : kKeyNames) {
        if (sameLetters(name, text)) return key;
    }
    return std::nullopt;
}

std::string_view keyName(Key key) {
    const auto index = static_cast<size_t>(key);
    // Key::Count and values beyond it have no row and give "?".
    return index < kKeyNames.size() ? kKeyNames[index].first : "?";
}

std::optional<Key> padKeyFor(Key key) {
    switch (key) {
        case Key::Up:
            return Key::PadUp;
        case Key::Down:
            return Key::PadDown;
        case Key::Left:
            return Key::PadLeft;
        case Key::Right:
            return Key::PadRight;
        case Key::Enter:
            return Key::PadA;
        case Key::Escape:
            return Key::PadB;
        default:
            return std::nullopt;
    }
}

void InputState::queue(PointerEvent::Kind kind, int pointer, Vec2 position) {
    // beginFrame indexes pointers_ with the queued number unchecked, so this test is what keeps
    // that access in range.
    if (pointer < 0 || pointer >= kMaxPointers) return;  // more fingers than a phone reports
    queuedEvents_.push_back({kind, pointer, position});
}

void InputState::pointerDown(int pointer, Vec2 position) {
    queue(PointerEvent::Kind::Down, pointer, position);
}
void InputState::pointerMove(int pointer, Vec2 position) {
    queue(PointerEvent::Kind::Move, pointer, position);
}
void InputState::pointerUp(int pointer, Vec2 position) {
    queue(PointerEvent::Kind::Up, pointer, position);
}
void InputState::keyDown(Key key) {
    queuedKeys_.push_back({key, true});
}
void InputState::keyUp(Key key) {
    queuedKeys_.push_back({key, false});
}

void InputState::holdQuietly(int pointer, Vec2 position) {
    if (pointer < 0 || pointer >= kMaxPointers) return;
    // No went-down flag is set. A later press of this pointer counts as a repeat, while a later
    // release is a real one.
    pointers_[pointer] = {true, position};
}

int InputState::touchCount() const {
    return static_cast<int>(
        std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.held; }));
}

bool InputState::pointerHeld(int pointer) const {
    return pointer >= 0 && pointer < kMaxPointers && pointers_[pointer].held;
}

Vec2 InputState::pointerPosition(int pointer) const {
    // An unknown pointer gives the origin, the same as one that has not moved yet; pointerHeld
    // does not tell them apart either.
    return pointer >= 0 && pointer < kMaxPointers ? pointers_[pointer].position : Vec2(0.0f);
}

void InputState::beginFrame() {
    primaryWentDown_ = false;
    primaryWentUp_ = false;
    for (KeyState& key : keys_) key.wentDown = key.wentUp = false;
    frameEvents_.clear();
    // The list was just cleared, so the swap also leaves the queue empty and lets both vectors
    // reuse their memory. Events fed later in the frame wait for the next call.
    std::swap(frameEvents_, queuedEvents_);
    for (const PointerEvent& event : frameEvents_) {
        Pointer& pointer = pointers_[event.pointer];
        pointer.position = event.position;
        // A press of a pointer already down, or a release of one that is up, is a repeat that
        // changes nothing but the position.
        if (event.kind == PointerEvent::Kind::Down && !pointer.held) {
            // Because events are replayed one by one, a press and release queued in the same frame
            // set both flags and leave the pointer up, so a quick tap is not lost.
            pointer.held = true;
            if (event.pointer == 0) primaryWentDown_ = true;
        } else if (event.kind == PointerEvent::Kind::Up && pointer.held) {
            pointer.held = false;
            if (event.pointer == 0) primaryWentUp_ = true;
        }
    }
    frameKeys_.clear();
    std::swap(frameKeys_, queuedKeys_);
    for (const KeyEvent& event : frameKeys_) {
        KeyState& key = keys_[index(event.key)];
        // Both tests need the state from before this event, so held is updated last. For a key
        // that is up, down, down, up sets wentDown at the first event, nothing at the second and
        // wentUp at the third.
        if (event.down && !key.held) key.wentDown = true;
        if (!event.down && key.held) key.wentUp = true;
        key.held = event.down;
    }
}

}  // namespace engine
