/*
 * Writes the race time and the finishing table when the component is enabled after the race end.
 * The table joins two lists: the finishing order gives a race id for each row, and that id is the
 * index of the horse's name and silk among the starters.
 */
#include "game/race/EndRaceSummary.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/looks/SilkColors.h"
#include "game/race/CheckpointsController.h"
#include "game/race/FinishingOrder.h"
#include "game/race/RaceController.h"
#include "game/race/RaceStarters.h"
#include "game/race/ResultText.h"

namespace game {

void EndRaceSummary::describe(engine::Fields<EndRaceSummary>& f) {
    f.field("race", &EndRaceSummary::race)
        .field("silkColors", &EndRaceSummary::silkColors)
        .field("timeLine", &EndRaceSummary::timeLine)
        .field("orderNames", &EndRaceSummary::orderNames)
        .field("orderSilks", &EndRaceSummary::orderSilks)
        .field("playerColor", &EndRaceSummary::playerColor)
        .field("rivalColor", &EndRaceSummary::rivalColor);
}

void EndRaceSummary::onEnabled() {
    if (!race || !race->raceEnded() || !race->checkpointsController) return;
    if (timeLine) timeLine->text = "TIME " + raceTimeText(race->raceSeconds());
    fillOrder();
}

void EndRaceSummary::fillOrder() {
    const std::vector<Starter> starters = raceStarters(*race, silkColors);
    const std::vector<int32_t> order = finishingOrder(*race->checkpointsController);
    for (size_t row = 0; row < orderNames.size(); ++row) {
        engine::Label* name = orderNames[row];
        engine::Picture* silk = row < orderSilks.size() ? orderSilks[row] : nullptr;
        // A row needs both a place and a starter for its id: with 3 horses and 5 rows, rows 3 and
        // 4 are hidden. A negative id turns into a huge index in the cast and hides its row too.
        const bool used = row < order.size() && static_cast<size_t>(order[row]) < starters.size();
        if (name) name->object().setActive(used);
        if (silk) silk->object().setActive(used);
        if (!used) continue;
        // Race id 0 is the player; SetEnemys numbers the rivals from 1.
        const bool player = order[row] == 0;
        const Starter& starter = starters[static_cast<size_t>(order[row])];
        if (name) {
            name->text = std::to_string(row + 1) + "  " + starter.name + (player ? "  YOU" : "");
            name->color = player ? playerColor : rivalColor;
        }
        if (silk) silk->color = starter.silk;
    }
}

}  // namespace game
