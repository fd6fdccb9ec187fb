/*
 * Ties the scene-file name to the component type; scene files depend on that exact text.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<AnimationController>("AnimationController");
}

}  // namespace engine
