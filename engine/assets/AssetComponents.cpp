/*
 * Adds MeshShape to a component registry under the name "MeshShape", unless that name is taken.
 */
#include "engine/assets/AssetComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"

namespace engine {

void registerAssetComponents(ComponentRegistry& registry) {
    if (!registry.find("MeshShape")) registry.add<MeshShape>("MeshShape");
}

}  // namespace engine
