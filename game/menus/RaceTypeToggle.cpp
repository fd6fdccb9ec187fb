/*
 * Forwards a press to the before-race screen and derives the button's look from the race type held
 * in the player's progress. No selected flag is kept here, so toggles with different types cannot
 * both look selected. The look is refreshed on creation, after a press and on every frame.
 */
#include "game/menus/RaceTypeToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "game/menus/BeforRaceMenu.h"
#include "game/progress/PlayerData.h"

namespace game {

void RaceTypeToggle::describe(engine::Fields<RaceTypeToggle>& f) {
    f.field("menu", &RaceTypeToggle::menu)
        .field("raceType", &RaceTypeToggle::raceType)
        .field("selectedColor", &RaceTypeToggle::selectedColor)
        .field("normalColor", &RaceTypeToggle::normalColor)
        .field("selectedMark", &RaceTypeToggle::selectedMark);
}

void RaceTypeToggle::onCreated() {
    auto* button = object().find<engine::Button>();
    if (!button) {
        world().log().error("a race-type toggle needs a Button on its object '" + object().name() +
                            "'");
        return;
    }
    // The handler holds a weak reference because the button may outlive this toggle. It is tested
    // again after SetRaceType, in case that call ends the toggle.
    button->addClickHandler([alive = engine::Weak<RaceTypeToggle>(this)] {
        if (alive && alive->menu) alive->menu->SetRaceType(alive->raceType);
        if (alive) alive->show();
    });
    show();
}

bool RaceTypeToggle::selected() const {
    const PlayerData* data = PlayerData::instance.get();
    // Without progress no toggle counts as selected, so all take the normal colour.
    return data && data->raceType == raceType;
}

void RaceTypeToggle::onFrame() {
    show();
}

void RaceTypeToggle::show() {
    const bool on = selected();
    if (auto* picture = object().find<engine::Picture>()) {
        picture->color = on ? selectedColor : normalColor;
    }
    if (selectedMark) selectedMark->setActive(on);
}

}  // namespace game
