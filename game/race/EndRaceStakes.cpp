/*
 * Fills the three stakes labels when the component is enabled, and leaves them untouched if the
 * race has not ended. The win count held from before the race gives the reward, and the count now
 * in the progress gives the next win, so EndRace must have updated the progress first.
 */
#include "game/race/EndRaceStakes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/progress/PlayerData.h"
#include "game/race/CheckpointsController.h"
#include "game/race/RaceController.h"
#include "game/race/StakesText.h"

namespace game {

void EndRaceStakes::describe(engine::Fields<EndRaceStakes>& f) {
    f.field("race", &EndRaceStakes::race)
        .field("rewardUse", &EndRaceStakes::rewardUse)
        .field("rivals", &EndRaceStakes::rivals)
        .field("nextWin", &EndRaceStakes::nextWin);
}

void EndRaceStakes::onEnabled() {
    const PlayerData* data = PlayerData::instance.get();
    if (!race || !race->raceEnded() || !race->checkpointsController || !data) return;
    const CheckpointsController& checkpoints = *race->checkpointsController;
    const RacePurse purse = race->purse();
    const int32_t before = race->winsBeforeRace();
    const int32_t place = checkpoints.places.empty() ? 0 : checkpoints.places[0];
    // Worked out again from the inputs EndRace pays by; a training ride pays tokens, so it counts
    // as 0 here.
    const int32_t paid = race->raceType == RaceType::Race ? raceReward(purse, before, place) : 0;
    if (rewardUse) rewardUse->text = rewardUseText(purse, race->raceType, before, paid);
    if (rivals) rivals->text = rivalsChangeText(before, data->countWins);
    if (nextWin) nextWin->text = nextWinText(purse, data->countWins);
}

}  // namespace game
