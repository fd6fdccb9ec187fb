#pragma once
// The before-race screen's line of the time trial: with Train chosen, the best Train time of the
// horse shown ("TRAIN BEST 2:38.02"), or that it has none yet; hidden with Race chosen and on an
// empty place.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
}

namespace game {

class BeforRaceMenu;

class TrainBestLine : public engine::Component {
public:
    BeforRaceMenu* menu = nullptr;
    engine::Label* line = nullptr;

    static void describe(engine::Fields<TrainBestLine>& f);

protected:
    void onFrame() override;
};

}  // namespace game
