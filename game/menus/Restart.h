#pragma once
// A button handler that starts the game over at the build's first scene, directly (not through
// the loading scene), with game time at full speed: the settings panel's RESTART GAME, which the
// main menu and the race's pause panel both open.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class Restart : public engine::Component {
public:
    static void describe(engine::Fields<Restart>& f);

    void OnRestartButtonClick();
};

}  // namespace game
