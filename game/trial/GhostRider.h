#pragma once
// Rides a ghost copy (GhostCopy.h) along a recorded run: each frame it puts the copy where the
// run was at the race's time, gallops it at the run's speed and jumps where the run jumped.
// Still before "START" and once the race is over, as the race time is.

#include <vector>

#include "engine/core/Component.h"
#include "game/trial/GhostRun.h"

namespace engine {
class AnimationController;
}

namespace game {

class RaceController;

class GhostRider : public engine::Component {
public:
    GhostRider(const RaceController& race, GhostRun run);

protected:
    void onFrame() override;

private:
    const RaceController& race_;
    GhostRun run_;
    float lastSeconds_ = 0.0f;
    std::vector<engine::AnimationController*> anims_;  // the horse's and the jockey's
};

}  // namespace game
