#include "game/race/GameMenuController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/progress/PlayerData.h"

namespace game {

void GameMenuController::describe(engine::Fields<GameMenuController>& f) {
    f.field("PauseMenu", &GameMenuController::PauseMenu)
        .field("EndRaceMenu", &GameMenuController::EndRaceMenu)
        .field("PlaceText", &GameMenuController::PlaceText)
        .field("RewardText", &GameMenuController::RewardText)
        .field("GoldImageGO", &GameMenuController::GoldImageGO)
        .field("CoinImageGO", &GameMenuController::CoinImageGO)
        .field("canvasToDownAlpha", &GameMenuController::canvasToDownAlpha)
        .action("OnPauseButtonClick", &GameMenuController::OnPauseButtonClick)
        .action("LoadScene", &GameMenuController::LoadScene);
}

void GameMenuController::onCreated() {
    Data = PlayerData::instance.get();
}

void GameMenuController::onBeforeFirstFrame() {
    startRoutine(DownerAlpha());
}

engine::Routine GameMenuController::DownerAlpha() {
    co_await engine::waitSeconds(0.5f);
    while (canvasToDownAlpha && canvasToDownAlpha->alpha > 0.0f) {
        co_await engine::waitSeconds(0.1f);
        canvasToDownAlpha->alpha -= 0.05f;
    }
}

void GameMenuController::OnPauseButtonClick() {
    isPause = !isPause;
    if (PauseMenu) PauseMenu->setActive(isPause);
    world().clock().setTimeScale(isPause ? 0.0f : 1.0f);
}

void GameMenuController::LoadScene(std::string s) {
    world().clock().setTimeScale(1.0f);
    if (Data) Data->loadSceneName = std::move(s);
    world().loadScene("loading");
}

void GameMenuController::ShowEndRaceMenu() {
    isPause = true;
    world().clock().setTimeScale(0.0f);
    if (GoldImageGO) GoldImageGO->setActive(raceType == RaceType::Race);
    if (CoinImageGO) CoinImageGO->setActive(raceType == RaceType::Train);
    if (EndRaceMenu) EndRaceMenu->setActive(true);
}

}  // namespace game
