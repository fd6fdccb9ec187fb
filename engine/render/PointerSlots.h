#pragma once
// Which game pointer each mouse button and finger is. The left mouse button and the fingers take
// pointer 0 when it is free (so the mouse on a desktop, the first finger on a phone, is the
// primary pointer), else the lowest free further pointer. Going up frees the pointer; a press
// beyond the last pointer is ignored.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

class PointerSlots {
public:
    // The pointer for a new press, or none when all are taken.
    std::optional<int> pressMouse();
    std::optional<int> pressFinger(int64_t finger);
    // The pointer a held mouse button or finger has, or none.
    std::optional<int> heldMouse() const { return find(Holder::Mouse, 0); }
    std::optional<int> heldFinger(int64_t finger) const { return find(Holder::Finger, finger); }
    // Frees the pointer, returning which it was.
    std::optional<int> releaseMouse();
    std::optional<int> releaseFinger(int64_t finger);
    // Frees every held pointer (the window lost the focus) and returns them.
    std::vector<int> releaseAll();

private:
    enum class Holder : uint8_t { None, Mouse, Finger };
    struct Slot {
        Holder holder = Holder::None;
        int64_t finger = 0;
    };
    std::optional<int> find(Holder holder, int64_t finger) const;
    std::optional<int> release(Holder holder, int64_t finger);

    std::array<Slot, InputState::kMaxPointers> slots_{};
};

}  // namespace engine
