#pragma once
// Game controllers (SDL's, so any pad SDL has a mapping for), plugged in or out at any time,
// read once a frame and fed to the input as the pad's keys (Key::PadUp ... PadRightTrigger),
// whichever pad holds them: the d-pad and the left stick push the four directions, the face
// buttons, Start and the two triggers their own keys. A pad that goes away lets go of what it
// held. Join the world before InputState (World::addSystem order), as an input script does, so
// that a change shows in the frame it is read in. Works with or without a window; main thread
// only. Presses shorter than a frame between two reads are not seen.

#include <memory>

#include "engine/core/FrameSystem.h"

namespace engine {

class InputState;

class Gamepads : public FrameSystem {
public:
    // How far, as a share of its travel, a stick or trigger must go to press its key, and how far
    // back to let go: the gap keeps a key from chattering at the edge.
    static constexpr float kPressAt = 0.5f;
    static constexpr float kReleaseAt = 0.3f;
    // Pads read at once; more are left alone until one goes.
    static constexpr int kMaxPads = 4;

    explicit Gamepads(InputState& input);
    ~Gamepads() override;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    void beginFrame() override;
    // Pads open now.
    int connected() const;

    struct Native;

private:
    std::unique_ptr<Native> native_;
};

}  // namespace engine
