#include "game/menus/BeforRaceMenu.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/KivAdsManager.h"
#include "game/menus/HorseCarousel.h"
#include "game/menus/MainCamera.h"
#include "game/menus/MenuController.h"
#include "game/progress/PlayerData.h"

namespace game {

namespace {
constexpr float kModelYaw = 60.0f;
}  // namespace

void BeforRaceMenu::describe(engine::Fields<BeforRaceMenu>& f) {
    f.field("leftButton", &BeforRaceMenu::leftButton)
        .field("rightButton", &BeforRaceMenu::rightButton)
        .field("StaminaText", &BeforRaceMenu::StaminaText)
        .field("SpeedText", &BeforRaceMenu::SpeedText)
        .field("GoldText", &BeforRaceMenu::GoldText)
        .field("UpperTokenText", &BeforRaceMenu::UpperTokenText)
        .field("HorseNameText", &BeforRaceMenu::HorseNameText)
        .field("startButton", &BeforRaceMenu::startButton)
        .field("earnButton", &BeforRaceMenu::earnButton)
        .action("OnArrowButtonDown", &BeforRaceMenu::OnArrowButtonDown)
        .action("OnHomeButtonClick", &BeforRaceMenu::OnHomeButtonClick)
        .action("OnStartButtonClick", &BeforRaceMenu::OnStartButtonClick)
        .action("SetRaceType", &BeforRaceMenu::SetRaceType);
}

void BeforRaceMenu::onCreated() {
    menuControl = object().findInAncestors<MenuController>();
    if (menuControl) {
        horsePlaces = menuControl->playerHorsePoints;
        horseModels = menuControl->horseModels;
    } else {
        world().log().error(
            "the before-race screen needs a MenuController on its object or a "
            "parent");
    }
    camera_t = mainCamera(world());
    carousel::SetButtonEnabled(rightButton, true);
    carousel::SetButtonEnabled(leftButton, false);
}

void BeforRaceMenu::onEnabled() {
    carousel::SetButtonEnabled(earnButton, KivAdsManager::IsAvailableRewarded());
    Data = menuControl ? menuControl->GetData() : nullptr;
    curHorse = 0;
    carousel::SetButtonEnabled(leftButton, false);
    carousel::SetButtonEnabled(rightButton, true);
    SetHorsesFromData();
    GetCurrentHorseInfo();
    UpdateGoldText();
    if (horsePlaces.empty() || !camera_t || !horsePlaces[0]) return;
    carousel::GlideAndTurn(world(), *camera_t,
                           carousel::ViewingPoint(*horsePlaces[0], cameraDistanceToHorse),
                           horsePlaces[0]->rotation());
}

void BeforRaceMenu::onBeforeFirstFrame() {
    if (!menuControl) return;
    const engine::Weak<BeforRaceMenu> alive(this);
    menuControl->MoveToLeft.add([alive] {
        if (alive) alive->MoveToLeft();
    });
    menuControl->MoveToRight.add([alive] {
        if (alive) alive->MoveToRight();
    });
}

void BeforRaceMenu::onFrame() {
    UpdateGoldText();
}

// A left swipe brings the next place, as the right arrow does; only while this screen is on.
void BeforRaceMenu::MoveToLeft() {
    if (object().activeSelf()) OnArrowButtonDown(1);
}

void BeforRaceMenu::MoveToRight() {
    if (object().activeSelf()) OnArrowButtonDown(-1);
}

void BeforRaceMenu::SetHorsesFromData() {
    ownedHorses.clear();
    if (!Data || !menuControl) return;
    ownedHorses = carousel::PlaceHorses(Data->Horses, true, horseModels, horsePlaces, kModelYaw);
    menuControl->countBoughtHorses = static_cast<int32_t>(ownedHorses.size());
}

void BeforRaceMenu::GetCurrentHorseInfo() {
    carousel::SetButtonEnabled(startButton, false);
    const bool shown = menuControl && curHorse >= 0 && curHorse < menuControl->countBoughtHorses &&
                       static_cast<size_t>(curHorse) < ownedHorses.size();
    const Horse* h = shown ? ownedHorses[static_cast<size_t>(curHorse)] : nullptr;
    carousel::WriteHorseLabels(StaminaText, SpeedText, HorseNameText, h,
                               menuControl ? menuControl->staminaUpgradeModificator : 0.0f,
                               menuControl ? menuControl->speedUpgradeModificator : 0.0f);
    if (h) carousel::SetButtonEnabled(startButton, true);
}

void BeforRaceMenu::UpdateGoldText() {
    if (!Data) return;
    if (GoldText) GoldText->text = std::to_string(Data->gold);
    if (UpperTokenText) UpperTokenText->text = std::to_string(Data->upperToken);
}

void BeforRaceMenu::OnArrowButtonDown(int32_t i) {
    const auto n = static_cast<int32_t>(horsePlaces.size());
    if (carousel::StepArrow(world().log(), i, curHorse, n, leftButton, rightButton)) {
        glideToCurrentPlace();
    }
    GetCurrentHorseInfo();
}

void BeforRaceMenu::glideToCurrentPlace() {
    engine::Transform* place = horsePlaces[static_cast<size_t>(curHorse)];
    if (camera_t && place) carousel::GlideTo(world(), *camera_t, *place, cameraDistanceToHorse);
}

void BeforRaceMenu::OnHomeButtonClick() {
    if (horsePlaces.empty() || !camera_t || !menuControl) return;
    carousel::GlideAndTurn(world(), *camera_t, menuControl->cameraStartPosition,
                           menuControl->cameraStartRotation);
}

void BeforRaceMenu::OnStartButtonClick() {
    if (!Data || !menuControl || curHorse < 0 ||
        static_cast<size_t>(curHorse) >= ownedHorses.size()) {
        return;  // an empty place: Start is disabled there
    }
    const HorseType type = ownedHorses[static_cast<size_t>(curHorse)]->type;
    for (size_t j = 0; j < Data->Horses.size(); ++j) {
        if (Data->Horses[j].type == type) {
            Data->selectedHorseId = static_cast<int32_t>(j);
            break;
        }
    }
    menuControl->LoadScene("game");
}

void BeforRaceMenu::SetRaceType(RaceType type) {
    if (type != RaceType::Train && type != RaceType::Race) {
        world().log().error("SetRaceType takes 0 (Train) or 1 (Race), not " +
                            std::to_string(static_cast<int32_t>(type)));
        return;
    }
    selectedRaceType = type;
    if (Data) Data->raceType = type;
}

}  // namespace game
