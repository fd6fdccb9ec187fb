/*
 * Keeps a list of the playing bursts and moves them on each frame. A burst's back pointer is set
 * exactly while it is in the list, and track, forget, advance and the destructor keep the two in
 * step.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/particles/ParticleBurst.h"

namespace engine {

ParticleSystem::ParticleSystem(World& world) : world_(world) {
    world_.provide<ParticleSystem>(*this);
    world_.addSystem(*this);
}

ParticleSystem::~ParticleSystem() {
    world_.removeSystem(*this);
    world_.withdraw(*this);
    // Bursts that outlive the system must not call back into it.
    for (ParticleBurst* burst : playing_) burst->system_ = nullptr;
}

void ParticleSystem::advance(float gameSeconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(gameSeconds > 0.0f)) return;
    for (ParticleBurst* burst : playing_) burst->advance(gameSeconds);
    // A play that threw nothing also leaves here, as the burst has no particles.
    std::erase_if(playing_, [](ParticleBurst* burst) {
        if (burst->playing()) return false;
        burst->system_ = nullptr;
        return true;
    });
}

size_t ParticleSystem::liveParticleCount() const {
    size_t live = 0;
    for (const ParticleBurst* burst : playing_) live += burst->particles().size();
    return live;
}

void ParticleSystem::track(ParticleBurst& burst) {
    // Keeps a burst from entering twice and being advanced twice a frame.
    if (burst.system_ == this) return;
    playing_.push_back(&burst);
    burst.system_ = this;
}

void ParticleSystem::forget(ParticleBurst& burst) {
    std::erase(playing_, &burst);
    burst.system_ = nullptr;
}

}  // namespace engine
