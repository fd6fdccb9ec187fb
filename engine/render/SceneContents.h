#pragma once
// What a world holds for drawing this frame, gathered in one walk over its active objects in
// hierarchy order: the live mesh shapes and particle bursts, and the first live lens, sun and
// atmosphere. Pointers stay valid until the end of the frame.

#include <vector>

namespace engine {

class Atmosphere;
class CameraLens;
class MeshShape;
class ParticleBurst;
class Sunlight;
class World;

struct SceneContents {
    std::vector<const MeshShape*> shapes;
    std::vector<const ParticleBurst*> bursts;
    const CameraLens* firstLens = nullptr;
    const Sunlight* sun = nullptr;
    const Atmosphere* atmosphere = nullptr;

    // Refills from `world`, keeping the lists' memory for the next frame.
    void gather(const World& world);
};

}  // namespace engine
