#pragma once
// One of the before-race screen's race-type buttons (Race, Train): a press hands its type to
// the screen, and the button looks selected while its type is the player's current choice (the
// stored one on opening, the last press after that). Needs a Button on its object; the look is
// the colour of the Picture on its object and, if set, an "on" mark switched on and off.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"
#include "game/race/RaceType.h"

namespace game {

class BeforRaceMenu;

class RaceTypeToggle : public engine::Component {
public:
    BeforRaceMenu* menu = nullptr;
    RaceType raceType = RaceType::Race;
    engine::Color selectedColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::SceneObject* selectedMark = nullptr;

    static void describe(engine::Fields<RaceTypeToggle>& f);

    bool selected() const;

protected:
    void onCreated() override;
    // Every frame rather than on presses alone: the other toggle's press changes this one too.
    void onFrame() override;

private:
    void show();
};

}  // namespace game
