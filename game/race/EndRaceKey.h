#pragma once
// Development command: F8 ends the running race at once, so that a tester reaches the
// end-of-race panel in seconds. The race controller adds it to itself in development builds;
// in a release build it does nothing, wherever it is.

#include "engine/core/Component.h"

namespace game {

class RaceController;

class EndRaceKey : public engine::Component {
protected:
    void onCreated() override;
    void onFrame() override;

private:
    RaceController* race_ = nullptr;
};

}  // namespace game
