#pragma once
// Turns the four hold-down race buttons (left, right, faster, slower) into the player mover's
// steering and throttle. A press adds its button's share, the release takes it away, so held
// buttons combine; a repeated press or a release without a press changes nothing.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class PlayerMover;

class PlayerControlFromUI : public engine::Component {
public:
    PlayerMover* player = nullptr;

    static void describe(engine::Fields<PlayerControlFromUI>& f);

    void OnTurnButton(float y);
    void OnTurnButtonUp(float y);
    void OnSpeedButton(float x);
    void OnSpeedButtonUp(float x);

private:
    float yLimit = 0.8f;
    bool leftT = false;
    bool rightT = false;
    bool upS = false;
    bool downS = false;
};

}  // namespace game
