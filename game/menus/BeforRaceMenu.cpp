/*
 * Drives the screen where a horse and a race type are chosen before a race. Each opening rebuilds
 * the list of owned horses, writes the labels for the current place and glides the camera to the
 * first one. Arrows and swipes share one stepping path, and Start turns the shown place into a
 * catalogue index before loading the race scene. The gold labels follow the player's data every
 * frame, while the stakes are rewritten only on opening and when the race type changes.
 */
#include "game/menus/BeforRaceMenu.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/menus/CarouselScreen.h"
#include "game/menus/HorseCarousel.h"
#include "game/menus/MenuController.h"
#include "game/progress/PlayerData.h"
#include "game/race/RaceReward.h"
#include "game/race/StakesText.h"

namespace game {

void BeforRaceMenu::describe(engine::Fields<BeforRaceMenu>& f) {
    f.field("leftButton", &BeforRaceMenu::leftButton)
        .field("rightButton", &BeforRaceMenu::rightButton)
        .field("StaminaText", &BeforRaceMenu::StaminaText)
        .field("SpeedText", &BeforRaceMenu::SpeedText)
        .field("GoldText", &BeforRaceMenu::GoldText)
        .field("UpperTokenText", &BeforRaceMenu::UpperTokenText)
        .field("HorseNameText", &BeforRaceMenu::HorseNameText)
        .field("StaminaStepsText", &BeforRaceMenu::StaminaStepsText)
        .field("SpeedStepsText", &BeforRaceMenu::SpeedStepsText)
        .field("EmptyPlaceText", &BeforRaceMenu::EmptyPlaceText)
        .field("StakesText", &BeforRaceMenu::StakesText)
        .field("RivalsText", &BeforRaceMenu::RivalsText)
        .field("RivalsRuleText", &BeforRaceMenu::RivalsRuleText)
        .field("startButton", &BeforRaceMenu::startButton)
        .field("earnButton", &BeforRaceMenu::earnButton)
        .action("OnArrowButtonDown", &BeforRaceMenu::OnArrowButtonDown)
        .action("OnHomeButtonClick", &BeforRaceMenu::OnHomeButtonClick)
        .action("OnStartButtonClick", &BeforRaceMenu::OnStartButtonClick)
        .action("SetRaceType", &BeforRaceMenu::SetRaceType);
}

void BeforRaceMenu::onCreated() {
    carousel::ScreenSteps::Link(*this, "before-race screen", &MenuController::playerHorsePoints);
    carousel::SetButtonEnabled(rightButton, true);
    carousel::SetButtonEnabled(leftButton, false);
}

// The list of owned horses is rebuilt before the horse's labels are written, so purchases made
// since the last opening are counted.
void BeforRaceMenu::onEnabled() {
    carousel::ScreenSteps::Reset(*this);
    SetHorsesFromData();
    GetCurrentHorseInfo();
    UpdateGoldText();
    UpdateStakesText();
    carousel::GlideToFirstPlace(world(), camera_t, horsePlaces, cameraDistanceToHorse);
}

void BeforRaceMenu::onBeforeFirstFrame() {
    carousel::ScreenSteps::AppendSwipes(*this);
}

void BeforRaceMenu::onFrame() {
    UpdateGoldText();
}

// A left swipe brings the next place, as the right arrow does.
void BeforRaceMenu::MoveToLeft() {
    OnArrowButtonDown(1);
}

void BeforRaceMenu::MoveToRight() {
    OnArrowButtonDown(-1);
}

void BeforRaceMenu::SetHorsesFromData() {
    // Cleared before the check, so that without data the list is empty rather than left from an
    // earlier opening, and Start finds no horse to race.
    ownedHorses.clear();
    if (!Data || !menuControl) return;
    ownedHorses =
        carousel::PlaceOwnedHorses(world(), *Data, *menuControl, horseModels, horsePlaces);
}

void BeforRaceMenu::GetCurrentHorseInfo() {
    // Start is off unless a horse turns up below, so an empty place can't begin a race.
    carousel::SetButtonEnabled(startButton, false);
    shownHorse_ = carousel::ScreenSteps::WriteOwnedHorse(*this);
    const bool shown = shownHorse_ != nullptr;
    if (shown) carousel::SetButtonEnabled(startButton, true);
    if (EmptyPlaceText) EmptyPlaceText->text = shown ? "" : "BUY HORSES IN THE SHOP";
}

void BeforRaceMenu::UpdateGoldText() {
    if (!Data) return;
    if (GoldText) GoldText->text = std::to_string(Data->gold);
    if (UpperTokenText) UpperTokenText->text = std::to_string(Data->upperToken);
}

void BeforRaceMenu::UpdateStakesText() {
    if (!Data) return;
    // The race scene sets no purse of its own: the race pays by this one.
    const RacePurse purse;
    // Counts the whole catalogue, owned or not.
    const auto starters = static_cast<int32_t>(Data->Horses.size());
    if (StakesText) StakesText->text = stakesText(purse, Data->raceType, Data->countWins, starters);
    if (RivalsText) RivalsText->text = rivalsLevelText(Data->countWins);
    if (RivalsRuleText) RivalsRuleText->text = rivalsRuleText(Data->raceType, Data->countWins);
}

void BeforRaceMenu::OnArrowButtonDown(int32_t i) {
    // The limit is the number of places, not of owned horses, so the player can step onto empty
    // places; the shop passes its horses for sale instead.
    carousel::ScreenSteps::Step(*this, i, static_cast<int32_t>(horsePlaces.size()));
}

void BeforRaceMenu::OnHomeButtonClick() {
    carousel::ScreenSteps::Home(*this);
}

void BeforRaceMenu::OnStartButtonClick() {
    if (!Data || !menuControl || curHorse < 0 ||
        static_cast<size_t>(curHorse) >= ownedHorses.size()) {
        return;  // an empty place: Start is disabled there
    }
    // A place number is not a catalogue index: if the owned horses are catalogue entries 0 and 3,
    // place 1 holds entry 3, and 3 is what gets stored. The entry is found by its type, and with
    // no match the earlier selection stays.
    const int32_t j =
        carousel::FirstIndexOfType(Data->Horses, ownedHorses[static_cast<size_t>(curHorse)]->type);
    if (j >= 0) Data->selectedHorseId = j;
    menuControl->LoadScene("game");
}

void BeforRaceMenu::SetRaceType(RaceType type) {
    // An enum variable can hold a number that none of its names has, so other values are logged
    // and refused before any state changes.
    if (type != RaceType::Train && type != RaceType::Race) {
        world().log().error("SetRaceType takes 0 (Train) or 1 (Race), not " +
                            std::to_string(static_cast<int32_t>(type)));
        return;
    }
    selectedRaceType = type;
    if (Data) Data->raceType = type;
    // Nothing refreshes the stakes each frame, so they are rewritten here, after the new type is
    // stored, because the text is built from the type in Data.
    UpdateStakesText();
}

}  // namespace game
