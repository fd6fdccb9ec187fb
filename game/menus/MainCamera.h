#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

// The transform of the scene's main camera (the first active object tagged "MainCamera"), or
// null when there is none.
inline engine::Transform* mainCamera(const engine::World& world) {
    const std::vector<engine::SceneObject*> cameras = world.findObjectsWithTag("MainCamera");
    return cameras.empty() ? nullptr : &cameras.front()->transform();
}

}  // namespace game
