#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progress/PlayerData.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<PlayerData>("PlayerData");
}

}  // namespace game
