/*
 * Adds both navigation components to the registry; renaming either string would break scene files
 * that name it.
 */
#include "engine/nav/NavComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void registerNavigationComponents(ComponentRegistry& registry) {
    registry.add<NavSurface>("NavSurface").add<NavAgent>("NavAgent");
}

}  // namespace engine
