#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component type of the game under the name scene files use.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
