#include "game/race/EndRaceKey.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "game/race/RaceController.h"

namespace game {

void EndRaceKey::onCreated() {
    // Also when a scene file carries one: a release build has no such key.
    if (world().isDevelopmentBuild()) race_ = object().find<RaceController>();
}

void EndRaceKey::onFrame() {
    const auto* input = world().service<engine::InputState>();
    // EndRace runs once; a press after the end does nothing.
    if (race_ && input && input->keyWentDown(engine::Key::F8)) race_->EndRace();
}

}  // namespace game
