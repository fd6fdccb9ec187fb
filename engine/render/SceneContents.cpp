/*
 * Walks the world's objects depth first, parents before children, and sorts their live components
 * into the lists and single slots a frame is drawn from. gather empties the last frame's findings,
 * then walk visits each root and hands active components to take, which files them by type. Where
 * several lenses, suns or atmospheres are live, the first one met wins.
 */
#include "engine/render/SceneContents.h"

#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/CameraLens.h"
#include "engine/render/Sunlight.h"

namespace engine {

namespace {

void take(SceneContents& contents, const Component& component) {
    if (const auto* shape = dynamic_cast<const MeshShape*>(&component)) {
        if (shape->mesh) contents.shapes.push_back(shape);
    } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(&component)) {
        if (burst->playing()) contents.bursts.push_back(burst);
    } else if (const auto* lens = dynamic_cast<const CameraLens*>(&component)) {
        if (!contents.firstLens) contents.firstLens = lens;
    } else if (const auto* sun = dynamic_cast<const Sunlight*>(&component)) {
        if (!contents.sun) contents.sun = sun;
    } else if (const auto* air = dynamic_cast<const Atmosphere*>(&component)) {
        if (!contents.atmosphere) contents.atmosphere = air;
    }
}

// Hierarchies are bounded in depth by the scene loader, so the recursion stays shallow.
void walk(SceneContents& contents, const SceneObject& object) {
    // Stopping here leaves out the whole subtree, even children that are active themselves.
    if (!object.activeSelf() || object.destroying()) return;
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && !component->destroying()) {
            take(contents, *component);
        }
    }
    for (const SceneObject* child : object.children()) walk(contents, *child);
}

}  // namespace

void SceneContents::gather(const World& world) {
    shapes.clear();
    bursts.clear();
    // take fills these only while they are null, so a pointer left from the last frame would keep
    // its place.
    firstLens = nullptr;
    sun = nullptr;
    atmosphere = nullptr;
    world.forEachRoot([this](SceneObject& root) { walk(*this, root); });
}

}  // namespace engine
