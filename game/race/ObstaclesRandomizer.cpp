/*
 * Collects the direct children when created; SetObstacles then makes a separate random draw for
 * each and deactivates those that fall below chance.
 */
#include "game/race/ObstaclesRandomizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void ObstaclesRandomizer::describe(engine::Fields<ObstaclesRandomizer>& f) {
    f.field("chance", &ObstaclesRandomizer::chance);
}

void ObstaclesRandomizer::onCreated() {
    obstacles = object().children();
}

void ObstaclesRandomizer::SetObstacles() {
    for (engine::SceneObject* obstacle : obstacles) {
        // With chance 0.5 a draw of 0.3 hides the obstacle and 0.7 leaves its state alone; nothing
        // here shows it again.
        if (world().random().value() < chance) obstacle->setActive(false);
    }
}

}  // namespace game
