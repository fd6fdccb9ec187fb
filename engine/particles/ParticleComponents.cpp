/*
 * Adds ParticleBurst to the component registry under the name that scene files use.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/particles/ParticleBurst.h"

namespace engine {

void registerParticleComponents(ComponentRegistry& registry) {
    registry.add<ParticleBurst>("ParticleBurst");
}

}  // namespace engine
