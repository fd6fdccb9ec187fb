#include "game/menus/MenuController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/math/Saturating.h"
#include "game/ads/KivAdsManager.h"
#include "game/menus/MainCamera.h"
#include "game/progress/PlayerData.h"

namespace game {

namespace {
constexpr float kSwipePixels = 50.0f;
constexpr int32_t kRewardGold = 70;

// Both swipe actions start with this one shared handler; the screens' handlers follow it.
void DoNothing() {}

void payReward(PlayerData& data) {
    data.gold = engine::saturatingAdd(data.gold, kRewardGold);
    data.records.countVideoGold(kRewardGold);
    // Saved at once: a phone that ends the game without a quit must not lose gold paid for
    // with a watched ad.
    data.SaveData();
}
}  // namespace

void MenuController::describe(engine::Fields<MenuController>& f) {
    f.field("playerHorsePoints", &MenuController::playerHorsePoints)
        .field("shopHorsePoints", &MenuController::shopHorsePoints)
        .field("horseModels", &MenuController::horseModels)
        .action("LoadScene", &MenuController::LoadScene)
        .action("OnEarnButtonClick", &MenuController::OnEarnButtonClick);
}

void MenuController::onCreated() {
    MoveToLeft = engine::MulticastAction(DoNothing);
    MoveToRight = engine::MulticastAction(DoNothing);
}

void MenuController::onBeforeFirstFrame() {
    Data = PlayerData::instance.get();
    if (!Data) {
        world().log().error(
            "the menu needs the player's progress: start the game from its first "
            "scene");
    } else {
        staminaUpgradeModificator = Data->GetHorseStaminaUpgradeModificator();
        speedUpgradeModificator = Data->GetHorseSpeedUpgradeModificator();
    }
    if (engine::Transform* camera = mainCamera(world())) {
        cameraStartPosition = camera->position();
        cameraStartRotation = camera->rotation();
    }
}

void MenuController::onFrame() {
    const auto* input = world().service<engine::InputState>();
    if (!input) return;
    if (input->primaryWentDown()) {
        startTouchPosition = engine::Vec3(input->primaryPosition(), 0.0f);
        return;
    }
    if (!input->primaryWentUp()) return;
    const float dx = startTouchPosition.x - input->primaryPosition().x;
    if (dx > kSwipePixels) {
        MoveToLeft.invoke();
    } else if (dx < -kSwipePixels) {
        MoveToRight.invoke();
    }
}

void MenuController::LoadScene(std::string s) {
    if (Data) Data->loadSceneName = std::move(s);
    world().loadScene("loading");
}

void MenuController::OnEarnButtonClick() {
    if (!KivAdsManager::Instance) return;
    // The facade keeps the callback after this scene has gone; the gold then goes to the
    // player's progress directly.
    KivAdsManager::Instance->ShowRewarded(
        [alive = engine::Weak<MenuController>(this)] {
            if (alive) {
                alive->Rew();
            } else if (PlayerData* data = PlayerData::instance.get()) {
                payReward(*data);
            }
        },
        {});
}

void MenuController::Rew() {
    if (Data) payReward(*Data);
}

}  // namespace game
