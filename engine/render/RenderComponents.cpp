/*
 * Binds each render component class to the name scene files use, so changing a string here breaks
 * scenes written with it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/CameraLens.h"
#include "engine/render/Sunlight.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<CameraLens>("CameraLens");
    registry.add<Sunlight>("Sunlight");
    registry.add<Atmosphere>("Atmosphere");
}

}  // namespace engine
