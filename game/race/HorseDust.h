#pragma once
// Raises dust from a horse's hoof: sits on a child object of the horse that carries a collider
// and a ParticleBurst, and plays the burst each time that collider starts to touch ground tagged
// "Ground" while the horse runs faster than kDustSpeed (world units per second, strictly). The
// horse's speed is the computer mover's cruising speed or the player mover's live speed,
// whichever the horse has.

#include "engine/core/Component.h"

namespace engine {
class Collider;
class ParticleBurst;
}  // namespace engine

namespace game {

class NavMeshMover;
class PlayerMover;

class HorseDust : public engine::Component {
public:
    static constexpr float kDustSpeed = 7.0f;

    engine::ParticleBurst* particle = nullptr;
    NavMeshMover* mover = nullptr;
    PlayerMover* player = nullptr;

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onTriggerEntered(engine::Collider& other) override;

private:
    bool fastEnough() const;
};

}  // namespace game
