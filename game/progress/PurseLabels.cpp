/*
 * Copies two numbers from the shared PlayerData into label texts once a frame; a label left unset
 * is skipped, and without PlayerData the old texts stay.
 */
#include "game/progress/PurseLabels.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/progress/PlayerData.h"

namespace game {

void PurseLabels::describe(engine::Fields<PurseLabels>& f) {
    f.field("goldText", &PurseLabels::goldText).field("tokenText", &PurseLabels::tokenText);
}

void PurseLabels::onFrame() {
    const PlayerData* data = PlayerData::instance.get();
    if (!data) return;
    if (goldText) goldText->text = std::to_string(data->gold);
    if (tokenText) tokenText->text = std::to_string(data->upperToken);
}

}  // namespace game
