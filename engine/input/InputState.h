#pragma once
// Pointer, touch and keys as the game sees them during one frame.
//
// Whatever produces input (the window's mouse and touch events, a script of timed input, the
// autopilot, a test) feeds events here at any time; they take effect when the next frame starts
// (step 1 of the frame), so every component of a frame sees the same picture. Positions are in
// screen pixels with the origin at the bottom left and y growing upward. Pointer 0 is the
// primary pointer: the left mouse button, or the first finger on a touch screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/PointerFeed.h"
#include "engine/math/Math.h"

namespace engine {

enum class Key : uint8_t {
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Space,
    Escape,
    Enter,
    F8,
    F9,
    F11,
    F12,
    Tab,
    // A game controller's, whichever pad pressed them; the left stick pushed far enough holds
    // the d-pad's direction, a trigger pulled far enough holds its own key.
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadA,
    PadB,
    PadX,
    PadY,
    PadStart,
    PadLeftTrigger,
    PadRightTrigger,
    Count
};

// The key of a name as scene and script files write it ("Left", "W", "Space"...), in any
// letter case; none for an unknown name.
std::optional<Key> keyNamed(std::string_view name);
// The name files write for a key ("Left", "Space", "F12").
std::string_view keyName(Key key);
// The pad's key that means what `key` means wherever a screen answers to it: the d-pad stands
// for the arrows, A for Enter and B for Escape. None for the other keys.
std::optional<Key> padKeyFor(Key key);

struct KeyEvent {
    Key key;
    bool down;
};

struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };
    Kind kind;
    int pointer;  // 0 is the primary pointer
    Vec2 position;
};

class InputState : public FrameSystem, public PointerFeed {
public:
    static constexpr int kMaxPointers = 10;

    // --- feeding, applied at the start of the next frame ---
    void pointerDown(int pointer, Vec2 position) override;
    void pointerMove(int pointer, Vec2 position) override;
    void pointerUp(int pointer, Vec2 position) override;
    void keyDown(Key key);
    void keyUp(Key key);
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    // Marks a pointer or key as held at once, without a press this frame: a replay starts from
    // what was held where its race began.
    void holdQuietly(int pointer, Vec2 position);
    void holdQuietly(Key key) { keys_[index(key)].held = true; }

    // --- reading, during a frame ---
    bool primaryWentDown() const { return primaryWentDown_; }
    bool primaryWentUp() const { return primaryWentUp_; }
    bool primaryHeld() const { return pointers_[0].held; }
    // Where the primary pointer is (or last was).
    Vec2 primaryPosition() const { return pointers_[0].position; }
    // Pointers held down at the end of this frame's events.
    int touchCount() const;
    bool pointerHeld(int pointer) const;
    Vec2 pointerPosition(int pointer) const;
    bool keyHeld(Key key) const { return keys_[index(key)].held; }
    bool keyWentDown(Key key) const { return keys_[index(key)].wentDown; }
    bool keyWentUp(Key key) const { return keys_[index(key)].wentUp; }
    // This frame's pointer events in the order they happened (the interface routes them).
    const std::vector<PointerEvent>& events() const { return frameEvents_; }
    // This frame's key events in the order they happened (a replay records them).
    const std::vector<KeyEvent>& keyEvents() const { return frameKeys_; }
    Vec2 screenSize() const { return screenSize_; }

    void beginFrame() override;

private:
    struct Pointer {
        bool held = false;
        Vec2 position{0.0f};
    };
    struct KeyState {
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
    };
    static size_t index(Key key) { return static_cast<size_t>(key); }
    void queue(PointerEvent::Kind kind, int pointer, Vec2 position);

    std::vector<PointerEvent> queuedEvents_;
    std::vector<KeyEvent> queuedKeys_;
    std::vector<KeyEvent> frameKeys_;
    std::vector<PointerEvent> frameEvents_;
    std::array<Pointer, kMaxPointers> pointers_{};
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    bool primaryWentDown_ = false;
    bool primaryWentUp_ = false;
    Vec2 screenSize_{1920.0f, 1080.0f};
};

}  // namespace engine
