#pragma once
// The end panel's stakes, a group of its own: what the reward is for, how the race moved the
// rivals' level, and what the next win pays. Filled when the panel shows, from what the race end
// paid and left in the progress; it changes nothing.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class RaceController;

class EndRaceStakes : public engine::Component {
public:
    RaceController* race = nullptr;
    engine::Label* rewardUse = nullptr;
    engine::Label* rivals = nullptr;
    engine::Label* nextWin = nullptr;

    static void describe(engine::Fields<EndRaceStakes>& f);

protected:
    void onEnabled() override;
};

}  // namespace game
