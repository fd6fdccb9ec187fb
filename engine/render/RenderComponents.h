#pragma once
// The render component types that scene files may name; they load headless too (without a
// window nothing reads them).

namespace engine {

class ComponentRegistry;

// Registers "CameraLens", "Sunlight" and "Atmosphere".
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
