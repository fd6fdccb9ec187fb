#pragma once
// Plays a Replay back: where its scene starts, the random seed, the clock, the screen size and
// what was held down are put back as they were; from then on each frame gets the recorded events,
// and the runner gives each frame its recorded length (nextFrameSeconds). Nothing else may feed the
// input meanwhile, or the race would differ.
//
// Join the world before InputState (World::addSystem order), as InputScriptPlayer does.

#include <cstddef>
#include <optional>

#include "engine/core/FrameSystem.h"
#include "engine/input/Replay.h"

namespace engine {

class InputState;
class World;

class ReplayFeeder : public FrameSystem {
public:
    ReplayFeeder(Replay replay, World& world, InputState& input);

    const Replay& replay() const { return replay_; }
    // Whether the replay's scene has started.
    bool started() const { return started_; }
    // The length of the next frame; none once every recorded frame has run.
    std::optional<float> nextFrameSeconds() const;

    void beginFrame() override;

private:
    void sceneStarted(const std::string& scene);

    Replay replay_;
    World& world_;
    InputState& input_;
    size_t frame_ = 0;    // the next frame (or run) of replay_.frames
    uint32_t inRun_ = 0;  // frames of it already played
    bool started_ = false;
};

}  // namespace engine
