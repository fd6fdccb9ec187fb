#pragma once
// A loose piece of an obstacle, such as a hurdle's rail. It waits as a trigger until any collider
// runs into it; then it is knocked: it falls under physics as a solid body, and the trigger box
// colliders on it and on its ancestors (the obstacle's own trigger) are switched off, while its
// sibling pieces keep theirs. A knocked piece never waits again.
//
// The piece's object needs a collider that starts as a trigger. The body it gets, unless the
// scene gave it one, is dynamic with gravity, weighs kKnockedPieceMass, has a drag of
// kKnockedPieceDrag and does not turn: a long thin pole left free to turn rocks on the ground
// without end (its turning is tiny about its length and huge across it), keeping the physics
// busy for the rest of the race. The knock happens in a trigger report, during the physics step;
// the simulation takes the new body and the solid collider at the next step.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class ObstacleDetailCollision : public engine::Component {
public:
    // About a wooden show-jumping pole: light beside a 200 kg horse, which brushes it aside.
    static constexpr float kKnockedPieceMass = 15.0f;
    // Per second. A galloping horse sweeps a rail along at its own speed; the ground's grip
    // alone would let it slide on for over ten metres. With the drag a rail swept at 8 m/s
    // comes to rest about 5 m past the hurdle, and it still drops like a pole.
    static constexpr float kKnockedPieceDrag = 2.0f;

    engine::Collider* collider = nullptr;

protected:
    void onBeforeFirstFrame() override;
    void onTriggerEntered(engine::Collider& other) override;

private:
    void switchOffTriggerBoxes();
};

}  // namespace game
