/*
 * Refreshes the line each frame from the horse the menu shows and the stored race type, so a
 * change of either needs no notice to this component; the label and the picture found on its
 * object are switched on and off together.
 */
#include "game/trial/TrainBestLine.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/menus/BeforRaceMenu.h"
#include "game/progress/PlayerData.h"
#include "game/race/ResultText.h"

namespace game {

void TrainBestLine::describe(engine::Fields<TrainBestLine>& f) {
    f.field("menu", &TrainBestLine::menu).field("line", &TrainBestLine::line);
}

void TrainBestLine::onFrame() {
    if (!menu || !line) return;
    const Horse* horse = menu->shownHorse();
    const PlayerData* data = PlayerData::instance.get();
    const bool shown = horse && data && data->raceType == RaceType::Train;
    line->setEnabled(shown);
    // The dark band behind it, so that it reads over the sand.
    if (auto* band = line->object().find<engine::Picture>()) band->setEnabled(shown);
    // Past this point both horse and data are known to be non-null, which the lines below rely on.
    if (!shown) return;
    const int32_t best = data->trainBestTimes.best(static_cast<int32_t>(horse->type));
    line->text = best == TrainBestTimes::kNone ? "NO TRAIN BEST TIME YET"
                                               : "TRAIN BEST " + centisecondsText(best);
}

}  // namespace game
