#include "game/menus/MyStablesMenu.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/KivAdsManager.h"
#include "game/menus/HorseCarousel.h"
#include "game/menus/MainCamera.h"
#include "game/menus/MenuController.h"
#include "game/progress/PlayerData.h"

namespace game {

namespace {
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
        .field("earnButton", &MyStablesMenu::earnButton)
        .action("OnAddParButtonClick", &MyStablesMenu::OnAddParButtonClick)
        .action("OnArrowButtonDown", &MyStablesMenu::OnArrowButtonDown)
        .action("OnHomeButtonClick", &MyStablesMenu::OnHomeButtonClick);
}

void MyStablesMenu::onCreated() {
    menuControl = carousel::FindMenuController(object(), world().log(), "stables screen");
    if (menuControl) {
        horsePlaces = menuControl->playerHorsePoints;
        horseModels = menuControl->horseModels;
    }
    camera_t = mainCamera(world());
    carousel::SetButtonEnabled(rightButton, true);
    carousel::SetButtonEnabled(leftButton, false);
}

void MyStablesMenu::onEnabled() {
    carousel::SetButtonEnabled(earnButton, KivAdsManager::IsAvailableRewarded());
    Data = menuControl ? menuControl->GetData() : nullptr;
    curHorse = 0;
    carousel::SetButtonEnabled(leftButton, false);
    carousel::SetButtonEnabled(rightButton, true);
    SetHorsesFromData();
    GetCurrentHorseInfo();
    UpdateGoldText();
    carousel::GlideToFirstPlace(world(), camera_t, horsePlaces, cameraDistanceToHorse);
}

void MyStablesMenu::onBeforeFirstFrame() {
    if (menuControl) {
        carousel::AppendSwipeHandlers(*menuControl, *this, &MyStablesMenu::MoveToLeft,
                                      &MyStablesMenu::MoveToRight);
    }
}

// A left swipe brings the next place, as the right arrow does.
void MyStablesMenu::MoveToLeft() {
    OnArrowButtonDown(1);
}

void MyStablesMenu::MoveToRight() {
    OnArrowButtonDown(-1);
}

void MyStablesMenu::SetHorsesFromData() {
    ownedHorses.clear();
    if (!Data || !menuControl) return;
    ownedHorses =
        carousel::PlaceOwnedHorses(world(), *Data, *menuControl, horseModels, horsePlaces);
}

void MyStablesMenu::GetCurrentHorseInfo() {
    const Horse* h = menuControl
                         ? carousel::HorseAt(ownedHorses, curHorse, menuControl->countBoughtHorses)
                         : nullptr;
    carousel::WriteHorseLabels(StaminaText, SpeedText, HorseNameText, h,
                               menuControl ? menuControl->staminaUpgradeModificator : 0.0f,
                               menuControl ? menuControl->speedUpgradeModificator : 0.0f);
}

void MyStablesMenu::UpdateGoldText() {
    if (Data && UpperTokenText) UpperTokenText->text = std::to_string(Data->upperToken);
}

void MyStablesMenu::OnArrowButtonDown(int32_t i) {
    carousel::StepAndGlide(world(), i, curHorse, static_cast<int32_t>(horsePlaces.size()),
                           leftButton, rightButton, camera_t, horsePlaces, cameraDistanceToHorse);
    GetCurrentHorseInfo();
}

void MyStablesMenu::OnHomeButtonClick() {
    carousel::GlideHome(world(), camera_t, horsePlaces, menuControl);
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
    const int32_t j = carousel::FirstIndexOfType(Data->Horses, shown->type);
    if (j < 0) return;
    Horse& horse = Data->Horses[static_cast<size_t>(j)];
    int32_t& steps = idParam == kStamina ? horse.staminaUpgrade : horse.speedUpgrade;
    if (steps == engine::kInt32Max) return;  // no limit but the 32-bit one; the token stays
    Data->upperToken = Data->upperToken - 1;
    ++steps;
    Data->SaveData();
    GetCurrentHorseInfo();
    UpdateGoldText();
}

}  // namespace game
