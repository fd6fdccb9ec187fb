/*
 * Lets the player look through the owned horses and spend upgrade tokens on them. Creation links
 * the screen to the menu controller and the camera; each enabling fetches the player's data,
 * places the horses again, writes the labels and sends the camera to the first place. Arrow clicks
 * and swipes end in the same step, which moves curHorse and rewrites the labels. An upgrade
 * changes the catalogue entry and saves it before the labels are written again.
 */
#include "game/menus/MyStablesMenu.h"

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
#include "game/progress/ProgressBounds.h"

namespace game {

namespace {
// These values arrive as the argument of the upgrade buttons' action, so a change here needs the
// same change in the scene's bindings.
constexpr int32_t kStamina = 1;
constexpr int32_t kSpeed = 2;
}  // namespace

void MyStablesMenu::describe(engine::Fields<MyStablesMenu>& f) {
    f.field("leftButton", &MyStablesMenu::leftButton)
        .field("rightButton", &MyStablesMenu::rightButton)
        .field("StaminaText", &MyStablesMenu::StaminaText)
        .field("SpeedText", &MyStablesMenu::SpeedText)
        .field("UpperTokenText", &MyStablesMenu::UpperTokenText)
        .field("HorseNameText", &MyStablesMenu::HorseNameText)
        .field("StaminaStepsText", &MyStablesMenu::StaminaStepsText)
        .field("SpeedStepsText", &MyStablesMenu::SpeedStepsText)
        .field("TokenHintText", &MyStablesMenu::TokenHintText)
        .field("earnButton", &MyStablesMenu::earnButton)
        .action("OnAddParButtonClick", &MyStablesMenu::OnAddParButtonClick)
        .action("OnArrowButtonDown", &MyStablesMenu::OnArrowButtonDown)
        .action("OnHomeButtonClick", &MyStablesMenu::OnHomeButtonClick);
}

void MyStablesMenu::onCreated() {
    carousel::ScreenSteps::Link(*this, "stables screen", &MenuController::playerHorsePoints);
    carousel::SetButtonEnabled(rightButton, true);
    carousel::SetButtonEnabled(leftButton, false);
}

// The order matters. Reset fetches Data and sets curHorse to 0, SetHorsesFromData needs that Data,
// and GetCurrentHorseInfo reads the list and count it leaves behind.
void MyStablesMenu::onEnabled() {
    carousel::ScreenSteps::Reset(*this);
    SetHorsesFromData();
    GetCurrentHorseInfo();
    UpdateGoldText();
    carousel::GlideToFirstPlace(world(), camera_t, horsePlaces, cameraDistanceToHorse);
}

void MyStablesMenu::onBeforeFirstFrame() {
    // Added here and not in onCreated, because the controller assigns both swipe actions anew in
    // its own onCreated and would drop handlers added earlier. Adding them in onEnabled would pile
    // them up, so that one swipe after a second opening would move two places.
    carousel::ScreenSteps::AppendSwipes(*this);
}

// A left swipe brings the next place, as the right arrow does.
void MyStablesMenu::MoveToLeft() {
    OnArrowButtonDown(1);
}

void MyStablesMenu::MoveToRight() {
    OnArrowButtonDown(-1);
}

void MyStablesMenu::SetHorsesFromData() {
    // Cleared before the check, so without data or controller the screen shows an empty place
    // instead of horses from the last opening.
    ownedHorses.clear();
    if (!Data || !menuControl) return;
    ownedHorses =
        carousel::PlaceOwnedHorses(world(), *Data, *menuControl, horseModels, horsePlaces);
}

void MyStablesMenu::GetCurrentHorseInfo() {
    carousel::ScreenSteps::WriteOwnedHorse(*this);
}

void MyStablesMenu::UpdateGoldText() {
    if (!Data) return;
    if (UpperTokenText) UpperTokenText->text = std::to_string(Data->upperToken);
    if (TokenHintText) {
        // Its own band over the scene: shown only while it has something to say.
        const bool noToken = Data->upperToken < 1;
        TokenHintText->text = noToken ? "WIN A TRAIN RACE FOR A TOKEN" : "";
        TokenHintText->object().setActive(noToken);
    }
}

void MyStablesMenu::OnArrowButtonDown(int32_t i) {
    // The range is the number of places, not of owned horses. With 5 places and 2 horses the
    // arrows still reach index 4, and places 2 to 4 show the bare captions.
    carousel::ScreenSteps::Step(*this, i, static_cast<int32_t>(horsePlaces.size()));
}

void MyStablesMenu::OnHomeButtonClick() {
    carousel::ScreenSteps::Home(*this);
}

void MyStablesMenu::OnAddParButtonClick(int32_t idParam) {
    if (!Data || !menuControl || Data->upperToken < 1) return;
    const Horse* shown = carousel::HorseAt(ownedHorses, curHorse, menuControl->countBoughtHorses);
    if (!shown) return;  // an empty place
    if (idParam != kStamina && idParam != kSpeed) {
        // A scene binding mistake: the token stays with the player.
        world().log().error("OnAddParButtonClick takes 1 (stamina) or 2 (speed), not " +
                            std::to_string(idParam));
        return;
    }
    // The search goes by type, so the upgrade lands on the first catalogue entry of the shown
    // horse's type; this is the shown entry itself as long as types don't repeat.
    const int32_t j = carousel::FirstIndexOfType(Data->Horses, shown->type);
    if (j < 0) return;
    Horse& horse = Data->Horses[static_cast<size_t>(j)];
    // A reference into the catalogue entry, so the increment below changes the progress that is
    // saved.
    int32_t& steps = idParam == kStamina ? horse.staminaUpgrade : horse.speedUpgrade;
    const int32_t most = idParam == kStamina ? kMaxStaminaUpgradeSteps : kMaxSpeedUpgradeSteps;
    if (steps >= most) {
        // The progress keeps no more steps than this when it loads again: a step past it would
        // take a token for nothing at the next start.
        world().log().info("the horse's upgrades are at the most the progress keeps (" +
                           std::to_string(most) + "); the token stays");
        return;
    }
    // Token and step both change before the single save, so neither is stored without the other.
    // With 2 tokens and 3 stamina steps, below the limit, a click with 1 leaves 1 token and 4
    // steps.
    Data->upperToken = Data->upperToken - 1;
    ++steps;
    Data->SaveData();
    GetCurrentHorseInfo();
    UpdateGoldText();
}

}  // namespace game
