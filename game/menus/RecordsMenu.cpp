/*
 * Fills the records labels from the player's progress each time the component is enabled. One pass
 * writes the season's totals, a second lists the owned horses with their times. Both send values
 * to the labels only and change no progress, and both cope with absent player data and with labels
 * left unset.
 */
#include "game/menus/RecordsMenu.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/progress/PlayerData.h"
#include "game/race/ResultText.h"

namespace game {

namespace {
// What a record not yet set reads.
constexpr const char* kNone = "\u2014";

void show(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void RecordsMenu::describe(engine::Fields<RecordsMenu>& f) {
    f.field("racesRunText", &RecordsMenu::racesRunText)
        .field("winsText", &RecordsMenu::winsText)
        .field("bestPlaceText", &RecordsMenu::bestPlaceText)
        .field("raceGoldText", &RecordsMenu::raceGoldText)
        .field("videoGoldText", &RecordsMenu::videoGoldText)
        .field("trainingRidesText", &RecordsMenu::trainingRidesText)
        .field("horseNames", &RecordsMenu::horseNames)
        .field("horseTimes", &RecordsMenu::horseTimes);
}

void RecordsMenu::onEnabled() {
    showSeason();
    showBestTimes();
}

void RecordsMenu::showSeason() {
    // Without player data the default records stand in, so the totals read 0 and the best place
    // reads as a dash.
    const PlayerData* data = PlayerData::instance.get();
    const RaceRecords records = data ? data->records : RaceRecords{};
    show(racesRunText, std::to_string(records.racesRun));
    show(winsText, std::to_string(records.wins));
    show(bestPlaceText, records.bestPlace > 0 ? ordinal(records.bestPlace) : kNone);
    show(raceGoldText, std::to_string(records.raceGold));
    show(videoGoldText, std::to_string(records.videoGold));
    show(trainingRidesText, std::to_string(records.trainingRides));
}

// Two counters run here: i walks the catalogue, row moves on only for an owned horse. With horses
// 0 and 3 owned and four name labels, row 0 gets horse 0, row 1 gets horse 3, and rows 2 and 3 are
// hidden. Owned horses beyond the last name label are not listed.
void RecordsMenu::showBestTimes() {
    PlayerData* data = PlayerData::instance.get();
    size_t row = 0;
    for (size_t i = 0; data && i < data->Horses.size() && row < horseNames.size(); ++i) {
        if (!data->Horses[i].bought) continue;
        // Best times are looked up by catalogue index, so i must be passed here, not row.
        const int32_t best = data->trainBestTimes.best(static_cast<int32_t>(i));
        showRow(row++, data->Horses[i].name,
                best == TrainBestTimes::kNone ? kNone : centisecondsText(best));
    }
    for (; row < horseNames.size(); ++row) showRow(row, {}, {});
}

// The caller must keep row below horseNames.size(); only horseTimes, which may be shorter, is
// checked here.
void RecordsMenu::showRow(size_t row, const std::string& name, const std::string& time) {
    engine::Label* timeLabel = row < horseTimes.size() ? horseTimes[row] : nullptr;
    // An empty name hides the row.
    for (const auto& [label, text] :
         {std::pair{horseNames[row], &name}, std::pair{timeLabel, &time}}) {
        if (!label) continue;
        label->object().setActive(!name.empty());
        label->text = *text;
    }
}

}  // namespace game
