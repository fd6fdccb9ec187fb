#pragma once
// Shows on the race screen the time of each lap of the player's as it ends ("LAP 2  0:52.30"),
// until the next one ends. The last lap's time is the race's time less the laps before it, so
// the laps add up to the race time on the end panel. Hidden until the first lap ends.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
}

namespace game {

class CheckpointsController;
class RaceController;

class LapTimes : public engine::Component {
public:
    RaceController* race = nullptr;
    CheckpointsController* checkpoints = nullptr;
    engine::Label* lapLine = nullptr;

    static void describe(engine::Fields<LapTimes>& f);

protected:
    void onCreated() override;
    void onFrame() override;

private:
    int32_t lapsShown_ = 0;
    float lapsEndedAt_ = 0.0f;  // race seconds at the end of the laps shown
};

}  // namespace game
