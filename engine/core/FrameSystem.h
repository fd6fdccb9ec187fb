#pragma once
// A platform module that takes part in the frame (input, physics, navigation, animation,
// rendering). The world calls every registered system at its place in the frame; a system
// that has nothing to do at a step leaves that hook empty.

namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Step 1: deliver the ad network's reports (the first system), read input for this frame.
    virtual void beginFrame() {}
    // Step 3, once per fixed step, after the every-physics-step handlers: advance the simulation
    // and deliver its reports.
    virtual void physicsStep(float /*stepSeconds*/) {}
    // Step 6: tweens, navigation agents, animation, advanced by the frame's game time.
    virtual void advance(float /*gameSeconds*/) {}
    // Step 7: draw (windowed only).
    virtual void render() {}
};

}  // namespace engine
