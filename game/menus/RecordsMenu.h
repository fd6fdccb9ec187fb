#pragma once
// The RECORDS screen of the main menu: the season's races, wins, best place and gold, and the
// best training time of each owned horse, read afresh each time the screen is shown.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class RecordsMenu : public engine::Component {
public:
    engine::Label* racesRunText = nullptr;
    engine::Label* winsText = nullptr;
    engine::Label* bestPlaceText = nullptr;
    engine::Label* raceGoldText = nullptr;
    engine::Label* videoGoldText = nullptr;
    engine::Label* trainingRidesText = nullptr;
    // Row k names the k-th owned horse in catalogue order and its best time; the rows left
    // over are hidden.
    std::vector<engine::Label*> horseNames;
    std::vector<engine::Label*> horseTimes;

    static void describe(engine::Fields<RecordsMenu>& f);

protected:
    void onEnabled() override;

private:
    void showSeason();
    void showBestTimes();
    void showRow(size_t row, const std::string& name, const std::string& time);
};

}  // namespace game
