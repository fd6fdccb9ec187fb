#pragma once
// Makes the end-of-race panel readable once the race end has filled it: the race time and the
// finishing order of the field, each horse with its jockey's silk colour and the player's in
// gold. It reads what the race left and changes nothing of it: the rewards and their labels are
// the race end's.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace game {

class RaceController;
class SilkColors;

class EndRaceSummary : public engine::Component {
public:
    RaceController* race = nullptr;
    SilkColors* silkColors = nullptr;
    engine::Label* timeLine = nullptr;
    // One row per place, the winner first: the horse's name and a swatch of its silk. Rows
    // beyond the field are hidden.
    std::vector<engine::Label*> orderNames;
    std::vector<engine::Picture*> orderSilks;
    engine::Color playerColor{1.0f, 0.82f, 0.25f, 1.0f};
    engine::Color rivalColor{1.0f, 1.0f, 1.0f, 1.0f};

    static void describe(engine::Fields<EndRaceSummary>& f);

protected:
    // The panel is shown by the race end, after it has written the place and the reward.
    void onEnabled() override;

private:
    void fillOrder();
};

}  // namespace game
