/*
 * Hands out pointer numbers from a fixed array of slots, where a slot's index is the pointer's
 * number. A press takes the first empty slot, a release empties it, and the other slots never
 * shift, so held pointers keep their numbers.
 */
#include "engine/render/PointerSlots.h"

namespace engine {

// The finger's id counts only for finger slots; the mouse is found by its holder alone.
std::optional<int> PointerSlots::find(Holder holder, int64_t finger) const {
    for (size_t p = 0; p < slots_.size(); ++p) {
        const Slot& slot = slots_[p];
        if (slot.holder == holder && (holder != Holder::Finger || slot.finger == finger)) {
            return static_cast<int>(p);
        }
    }
    return std::nullopt;
}

std::optional<int> PointerSlots::pressMouse() {
    // A repeated press without a release returns the pointer already held, not a second one.
    if (auto held = heldMouse()) return held;
    // A finger holding the primary pointer keeps it; the mouse is then one more pointer, so a
    // click still reaches the buttons while fingers are down.
    for (size_t p = 0; p < slots_.size(); ++p) {
        if (slots_[p].holder == Holder::None) {
            slots_[p] = {Holder::Mouse, 0};
            return static_cast<int>(p);
        }
    }
    return std::nullopt;
}

std::optional<int> PointerSlots::pressFinger(int64_t finger) {
    if (auto held = heldFinger(finger)) return held;
    for (size_t p = 0; p < slots_.size(); ++p) {
        // With fingers on 0 and 1, lifting the first frees 0, and the next press takes 0 again.
        if (slots_[p].holder == Holder::None) {
            slots_[p] = {Holder::Finger, finger};
            return static_cast<int>(p);
        }
    }
    return std::nullopt;
}

std::optional<int> PointerSlots::release(Holder holder, int64_t finger) {
    const std::optional<int> pointer = find(holder, finger);
    // Releasing something not held changes nothing and returns none.
    if (pointer) slots_[static_cast<size_t>(*pointer)] = {};
    return pointer;
}

std::optional<int> PointerSlots::releaseMouse() {
    return release(Holder::Mouse, 0);
}

std::optional<int> PointerSlots::releaseFinger(int64_t finger) {
    return release(Holder::Finger, finger);
}

std::vector<int> PointerSlots::releaseAll() {
    std::vector<int> freed;
    for (size_t p = 0; p < slots_.size(); ++p) {
        if (slots_[p].holder != Holder::None) {
            slots_[p] = {};
            freed.push_back(static_cast<int>(p));
        }
    }
    return freed;
}

}  // namespace engine
