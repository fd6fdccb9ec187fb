#pragma once
// Moves every playing ParticleBurst on by the frame's game time, in the frame's advance step, so
// a time scale of 0 holds every particle where it is.
//
// Make one after the World: it registers as the world's ParticleSystem service and as a frame
// system, and takes itself out again when it ends. Bursts join when they play and leave when
// their last particle dies, so the frame pays only for bursts that are playing.

#include <cstddef>
#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

class ParticleBurst;
class World;

class ParticleSystem final : public FrameSystem {
public:
    explicit ParticleSystem(World& world);
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void advance(float gameSeconds) override;

    // The bursts that have live particles (or have just played), in the order they started.
    const std::vector<ParticleBurst*>& playingBursts() const { return playing_; }
    size_t liveParticleCount() const;

private:
    friend class ParticleBurst;

    void track(ParticleBurst& burst);
    void forget(ParticleBurst& burst);

    World& world_;
    std::vector<ParticleBurst*> playing_;
};

}  // namespace engine
