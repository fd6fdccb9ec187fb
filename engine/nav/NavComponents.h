#pragma once
// The navigation component types that scene files may name: NavSurface and NavAgent.

namespace engine {

class ComponentRegistry;

void registerNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
