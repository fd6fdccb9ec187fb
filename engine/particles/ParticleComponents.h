#pragma once
// Registers the particle component types, with their designer fields, for scene files:
// ParticleBurst.

namespace engine {

class ComponentRegistry;

void registerParticleComponents(ComponentRegistry& registry);

}  // namespace engine
