#pragma once
// Keeps its horse models fidgeting: from its first frame on, every second of game time, each
// animation controller on its object and its active descendants gets a random integer "State"
// below the clip count of the first controller (read once). Disabled, it stops at its next check
// and does not start again when re-enabled. Without a controller, or when the first has no
// clips, it logs an error and does nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class AnimationController;
}

namespace game {

class HorseAnimationRandomizer : public engine::Component {
public:
    static constexpr float kSecondsBetweenChanges = 1.0f;

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;

private:
    engine::Routine changeStates();

    std::vector<engine::Weak<engine::AnimationController>> anims;
};

}  // namespace game
