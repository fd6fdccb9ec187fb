#pragma once
// The horse shop: the player browses the catalogue horses not owned yet in the horse carousel,
// at the shop's own places, and buys the shown one for gold. It sits inside the menu
// controller's object and starts hidden; each showing opens it again at the first horse for
// sale. A horse bought while the shop is open stays on show until the next opening, but Buy
// stays disabled on it. While the gold falls short of the shown horse's price, MissingGoldText
// says by how much ("NEED 250 MORE").

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "game/progress/Horse.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {
namespace carousel {
struct ScreenSteps;
}

class MenuController;
class PlayerData;

class BuyHorseMenu : public engine::Component {
    friend struct carousel::ScreenSteps;

private:
    MenuController* menuControl = nullptr;
    std::vector<engine::Transform*> horsePlaces;
    std::vector<engine::SceneObject*> horseModels;

public:
    int32_t curHorse = 0;                   // index into the horses for sale
    engine::Button* leftButton = nullptr;   // calls OnArrowButtonDown(-1)
    engine::Button* rightButton = nullptr;  // calls OnArrowButtonDown(1)
    engine::Label* StaminaText = nullptr;
    engine::Label* SpeedText = nullptr;
    engine::Label* GoldText = nullptr;
    engine::Label* HorseNameText = nullptr;
    engine::Label* HorsePriceText = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Label* MissingGoldText = nullptr;

private:
    engine::Transform* camera_t = nullptr;
    float cameraDistanceToHorse = 4.0f;
    std::vector<Horse*> horsesToBuy;  // the catalogue's own entries; element k at shop place k
    int32_t countNotBounghtHorses = 0;
    PlayerData* Data = nullptr;

public:
    engine::Button* earnButton = nullptr;

    static void describe(engine::Fields<BuyHorseMenu>& f);

    // 1 = next horse for sale, -1 = previous one.
    void OnArrowButtonDown(int32_t i);
    void OnHomeButtonClick();
    void OnBuyButtonClick();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    void MoveToLeft();
    void MoveToRight();
    void SetHorsesFromData();
    void GetCurrentHorseInfo();
    void UpdateGoldText();
    void BuyButtonCheck();
    void ShopIsEmpty();
    void ShowMissingGold();
    // The horse shown, when it is still for sale and the gold covers its price.
    Horse* affordableShownHorse() const;
};

}  // namespace game
