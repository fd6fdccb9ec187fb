#include "game/menus/Restart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace game {

void Restart::describe(engine::Fields<Restart>& f) {
    f.action("OnRestartButtonClick", &Restart::OnRestartButtonClick);
}

void Restart::OnRestartButtonClick() {
    // Pressed on the settings panel over a paused race, whose pause stopped game time: the game
    // starts over at full speed, as the race menu's way out restores it.
    world().clock().setTimeScale(1.0f);
    world().loadScene(0);
}

}  // namespace game
