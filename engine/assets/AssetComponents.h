#pragma once
// The component types of the assets module that scene files may name: MeshShape, whose "mesh"
// and "look" fields take asset references. Registering twice is harmless, so both the platform
// and the game may call this.

namespace engine {

class ComponentRegistry;

void registerAssetComponents(ComponentRegistry& registry);

}  // namespace engine
