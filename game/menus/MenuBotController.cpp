/*
 * Gives each mover that is set the same checkpoint list when this component is created; empty
 * mover slots from the scene are skipped.
 */
#include "game/menus/MenuBotController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/race/NavMeshMover.h"

namespace game {

void MenuBotController::describe(engine::Fields<MenuBotController>& f) {
    f.field("checkpoints", &MenuBotController::checkpoints)
        .field("movers", &MenuBotController::movers);
}

void MenuBotController::onCreated() {
    for (NavMeshMover* mover : movers) {
        if (mover) mover->Points = checkpoints;
    }
}

}  // namespace game
