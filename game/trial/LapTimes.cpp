/*
 * Each frame compares the first entry of the checkpoint controller's lap counts with the laps
 * already shown, and when it has grown writes the time since the last such change into the label
 * and shows it.
 */
#include "game/trial/LapTimes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/race/CheckpointsController.h"
#include "game/race/RaceController.h"
#include "game/race/ResultText.h"

namespace game {

void LapTimes::describe(engine::Fields<LapTimes>& f) {
    f.field("race", &LapTimes::race)
        .field("checkpoints", &LapTimes::checkpoints)
        .field("lapLine", &LapTimes::lapLine);
}

void LapTimes::onCreated() {
    if (lapLine) lapLine->object().setActive(false);
}

void LapTimes::onFrame() {
    if (!race || !checkpoints || !lapLine || checkpoints->countOfEndedLaps.empty()) return;
    const int32_t laps = checkpoints->countOfEndedLaps[0];
    if (laps <= lapsShown_) return;
    // Within a frame of the line: laps end during the physics steps, and this reads after them.
    const float now = race->raceSeconds();
    // Both readings become centiseconds before the subtraction, so the laps shown add up without
    // rounding drift; subtracting the floats first could leave the sum off by one.
    const int32_t lapTime = raceCentiseconds(now) - raceCentiseconds(lapsEndedAt_);
    lapLine->text = "LAP " + std::to_string(laps) + "  " + centisecondsText(lapTime);
    lapLine->object().setActive(true);
    lapsShown_ = laps;
    lapsEndedAt_ = now;
}

}  // namespace game
