#include "game/menus/BuyHorseMenu.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/menus/CarouselScreen.h"
#include "game/menus/HorseCarousel.h"
#include "game/menus/MenuController.h"
#include "game/progress/PlayerData.h"

namespace game {

namespace {
constexpr float kModelYaw = -60.0f;
}  // namespace

void BuyHorseMenu::describe(engine::Fields<BuyHorseMenu>& f) {
    f.field("leftButton", &BuyHorseMenu::leftButton)
        .field("rightButton", &BuyHorseMenu::rightButton)
        .field("StaminaText", &BuyHorseMenu::StaminaText)
        .field("SpeedText", &BuyHorseMenu::SpeedText)
        .field("GoldText", &BuyHorseMenu::GoldText)
        .field("HorseNameText", &BuyHorseMenu::HorseNameText)
        .field("HorsePriceText", &BuyHorseMenu::HorsePriceText)
        .field("BuyButton", &BuyHorseMenu::BuyButton)
        .field("MissingGoldText", &BuyHorseMenu::MissingGoldText)
        .field("earnButton", &BuyHorseMenu::earnButton)
        .action("OnArrowButtonDown", &BuyHorseMenu::OnArrowButtonDown)
        .action("OnHomeButtonClick", &BuyHorseMenu::OnHomeButtonClick)
        .action("OnBuyButtonClick", &BuyHorseMenu::OnBuyButtonClick);
}

// Unlike the other screens, the arrows are left to the opening.
void BuyHorseMenu::onCreated() {
    carousel::ScreenSteps::Link(*this, "horse shop", &MenuController::shopHorsePoints);
}

void BuyHorseMenu::onEnabled() {
    carousel::ScreenSteps::Reset(*this);
    SetHorsesFromData();
    GetCurrentHorseInfo();
    UpdateGoldText();
    if (horsePlaces.empty() || !camera_t || !horsePlaces[0]) return;
    // The yaw a full turn down, as the shop's camera has always turned; the shortest arc still
    // ends at place 0's orientation.
    engine::Vec3 angles = horsePlaces[0]->eulerAngles();
    angles.y -= 360.0f;
    carousel::GlideAndTurnToAngles(
        world(), *camera_t, carousel::ViewingPoint(*horsePlaces[0], cameraDistanceToHorse), angles);
}

void BuyHorseMenu::onBeforeFirstFrame() {
    carousel::ScreenSteps::AppendSwipes(*this);
}

void BuyHorseMenu::onFrame() {
    UpdateGoldText();
    ShowMissingGold();
}

// A left swipe brings the next horse, as the right arrow does.
void BuyHorseMenu::MoveToLeft() {
    OnArrowButtonDown(1);
}

void BuyHorseMenu::MoveToRight() {
    OnArrowButtonDown(-1);
}

void BuyHorseMenu::SetHorsesFromData() {
    horsesToBuy.clear();
    countNotBounghtHorses = 0;
    if (!Data || !menuControl) return;
    menuControl->countBoughtHorses = carousel::CountOwned(Data->Horses);
    // Counted from the models, which the scene keeps at one per catalogue horse.
    countNotBounghtHorses =
        static_cast<int32_t>(horseModels.size()) - menuControl->countBoughtHorses;
    horsesToBuy = carousel::PlaceHorses(Data->Horses, false, horseModels, horsePlaces, kModelYaw);
    if (static_cast<int32_t>(horsesToBuy.size()) != countNotBounghtHorses) {
        world().log().warning("the menu scene has " + std::to_string(horseModels.size()) +
                              " horse models for " + std::to_string(Data->Horses.size()) +
                              " catalogue horses; the shop sells only those it has models for");
    }
    if (horsesToBuy.size() > horsePlaces.size()) {
        world().log().warning("the menu scene has " + std::to_string(horsePlaces.size()) +
                              " shop places for " + std::to_string(horsesToBuy.size()) +
                              " horses for sale; the horses beyond the last place are not shown");
    }
}

void BuyHorseMenu::GetCurrentHorseInfo() {
    carousel::SetButtonEnabled(BuyButton, false);
    const Horse* h = carousel::HorseAt(horsesToBuy, curHorse, countNotBounghtHorses);
    // Base values only: the shop sells the horse as it comes, whatever its stored upgrades.
    carousel::WriteHorseLabels(StaminaText, SpeedText, HorseNameText, h, 0.0f, 0.0f);
    if (HorsePriceText) HorsePriceText->text = "BUY: " + (h ? std::to_string(h->price) : "");
    if (!h) {
        ShopIsEmpty();
    } else {
        carousel::SetButtonEnabled(BuyButton, true);
        BuyButtonCheck();
    }
    ShowMissingGold();
}

// Follows the gold every frame, as its label does; the button itself follows at the next step.
void BuyHorseMenu::ShowMissingGold() {
    if (!MissingGoldText) return;
    const Horse* h = carousel::HorseAt(horsesToBuy, curHorse, countNotBounghtHorses);
    const int64_t missing =
        h && Data && !h->bought ? static_cast<int64_t>(h->price) - Data->gold : 0;
    MissingGoldText->text = missing > 0 ? "NEED " + std::to_string(missing) + " MORE" : "";
}

Horse* BuyHorseMenu::affordableShownHorse() const {
    Horse* h = carousel::HorseAt(horsesToBuy, curHorse, countNotBounghtHorses);
    if (!h || !Data || h->bought || Data->gold < h->price) return nullptr;
    return h;
}

// A horse bought while the shop is open still stands here until the next opening: it is not for
// sale again.
void BuyHorseMenu::BuyButtonCheck() {
    carousel::SetButtonEnabled(BuyButton, affordableShownHorse() != nullptr);
}

void BuyHorseMenu::ShopIsEmpty() {
    if (HorseNameText) HorseNameText->text = "No more horses are available";
    carousel::SetButtonEnabled(rightButton, false);
    carousel::SetButtonEnabled(BuyButton, false);
}

void BuyHorseMenu::UpdateGoldText() {
    if (Data && GoldText) GoldText->text = std::to_string(Data->gold);
}

void BuyHorseMenu::OnArrowButtonDown(int32_t i) {
    carousel::ScreenSteps::Step(*this, i, static_cast<int32_t>(horsesToBuy.size()));
}

void BuyHorseMenu::OnHomeButtonClick() {
    carousel::ScreenSteps::Home(*this);
}

// Checked here as well as by the button: several presses and swipes may reach the shop in one
// frame, and none of them may sell a horse twice or take gold below its price.
void BuyHorseMenu::OnBuyButtonClick() {
    Horse* h = affordableShownHorse();
    if (!h) return;
    Data->gold = engine::saturatingToInt32(static_cast<int64_t>(Data->gold) - h->price);
    const int32_t j = carousel::FirstIndexOfType(Data->Horses, h->type);
    if (j >= 0) Data->Horses[static_cast<size_t>(j)].bought = true;
    Data->SaveData();
    UpdateGoldText();
    BuyButtonCheck();
}

}  // namespace game
