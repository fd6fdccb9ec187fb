/*
 * Offers scene buttons one action that loads scene 0; it does not itself save or reset progress.
 */
#include "game/menus/Restart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace game {

void Restart::describe(engine::Fields<Restart>& f) {
    f.action("OnRestartButtonClick", &Restart::OnRestartButtonClick);
}

void Restart::OnRestartButtonClick() {
    world().loadScene(0);
}

}  // namespace game
