/*
 * Runs the race screen through the clock's time scale, the active state of the menu objects, and
 * the distance, height and parent of the camera. Pausing toggles isPause and the time scale
 * together; ShowEndRaceMenu sets raceOver_, which makes onFrame write 0 each frame until LoadScene
 * clears it. Camera views change in ChangeCamera one press at a time, and the settings' start view
 * is reached by replaying presses from the scene's own view.
 */
#include "game/race/GameMenuController.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/progress/PlayerData.h"
#include "game/race/CameraFollow.h"
#include "game/settings/GameSettings.h"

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
        .action("OnCameraButtonClick", &GameMenuController::OnCameraButtonClick)
        .action("LoadScene", &GameMenuController::LoadScene)
        .action("DownAlpha", &GameMenuController::DownAlpha);
}

void GameMenuController::onCreated() {
    Data = PlayerData::instance.get();
    const std::vector<engine::SceneObject*> cameras = world().findObjectsWithTag("MainCamera");
    if (!cameras.empty()) {
        camera_t = &cameras.front()->transform();
        cameraSettings = cameras.front()->find<CameraFollow>();
    }
    // Taken before a view change overwrites them, since showCameraView must return to these
    // values.
    if (cameraSettings) {
        startDistance_ = cameraSettings->distance;
        startHeight_ = cameraSettings->height;
    }
}

void GameMenuController::onBeforeFirstFrame() {
    startRoutine(DownerAlpha());
}

engine::Routine GameMenuController::DownerAlpha() {
    co_await engine::waitSeconds(0.5f);
    // From an alpha of 1 the fade takes about 20 steps of 0.1 s, some 2.5 s with the first wait.
    // Without a canvas the loop ends at once.
    while (canvasToDownAlpha && canvasToDownAlpha->alpha > 0.0f) {
        co_await engine::waitSeconds(0.1f);
        canvasToDownAlpha->alpha -= 0.05f;
    }
}

void GameMenuController::DownAlpha() {
    startRoutine(DownerAlpha());
}

void GameMenuController::onFocusLost() {
    // The pause button toggles, so without this check a paused race would resume. ShowEndRaceMenu
    // sets isPause too, which covers a finished one.
    if (!isPause) OnPauseButtonClick();
}

void GameMenuController::onFrame() {
    if (raceOver_) world().clock().setTimeScale(0.0f);
    followStartViewSetting();
}

void GameMenuController::followStartViewSetting() {
    const GameSettings* settings = GameSettings::instance.get();
    const int32_t wanted = settings ? static_cast<int32_t>(settings->cameraView()) : 0;
    // Acts only on a change of the setting, so a view picked with the camera button is kept.
    if (wanted == shownStartView_) return;
    // The scene's own view needs no change at the start.
    if (shownStartView_ >= 0 || wanted != 0) showCameraView(wanted);
    shownStartView_ = wanted;
}

void GameMenuController::showCameraView(int32_t presses) {
    if (!cameraSettings || !cameraSettings->target || !camera_t) return;
    cameraPositionId = 0;
    cameraSettings->distance = startDistance_;
    cameraSettings->height = startHeight_;
    // The rider's view may have hidden the jockey.
    if (jokeyGO) jokeyGO->setActive(true);
    camera_t->setParent(cameraSettings->target, true);
    // With 2 presses, ChangeCamera goes from 0 to 1 and then to 2, the rider's view.
    for (int32_t i = 0; i < presses; ++i) ChangeCamera();
}

void GameMenuController::OnPauseButtonClick() {
    isPause = !isPause;
    if (PauseMenu) PauseMenu->setActive(isPause);
    world().clock().setTimeScale(isPause ? 0.0f : 1.0f);
}

void GameMenuController::OnCameraButtonClick() {
    ChangeCamera();
}

namespace {

struct CameraView {
    float distance;
    float height;
    bool onRiderView;  // hangs on the rider's view with the jockey hidden; else on the horse
};
// Indexed by cameraPositionId. Entry 0 is reached only after a full round; the start view, also id
// 0, uses the scene's values instead.
constexpr CameraView kViews[] = {{1.0f, 2.0f, false}, {3.0f, 2.5f, false}, {0.0f, 2.5f, true}};

// Null passes through, so calls can be nested without a check at each level.
engine::SceneObject* firstChild(const engine::SceneObject* o) {
    return o && !o->children().empty() ? o->children().front() : nullptr;
}

}  // namespace

void GameMenuController::ChangeCamera() {
    if (!cameraSettings || !cameraSettings->target || !camera_t) return;
    engine::Transform& horse = *cameraSettings->target;
    if (!jokeyGO) {
        // In hierarchy order the horse's own controller comes first, the jockey's second.
        const auto controllers = horse.object().findInDescendants<engine::AnimationController>();
        if (controllers.size() >= 2) jokeyGO = &controllers[1]->object();
    }
    if (!Cam3Transform && jokeyGO) {
        if (engine::SceneObject* node = firstChild(firstChild(jokeyGO->parent()))) {
            Cam3Transform = &node->transform();
        }
    }
    cameraPositionId = (cameraPositionId + 1) % 3;
    const CameraView& view = kViews[cameraPositionId];
    // CameraFollow reads these at its next physics step; a distance of 0 puts the camera straight
    // above the horse's position.
    cameraSettings->distance = view.distance;
    cameraSettings->height = view.height;
    if (view.onRiderView) {
        if (jokeyGO) jokeyGO->setActive(false);
        if (Cam3Transform) camera_t->setParent(Cam3Transform, true);
    } else {
        // View 2 alone hides the jockey and 0 follows it, so only 0 has to show it again.
        if (cameraPositionId == 0 && jokeyGO) jokeyGO->setActive(true);
        camera_t->setParent(&horse, true);
    }
}

void GameMenuController::LoadScene(std::string s) {
    raceOver_ = false;  // else this frame's hold would undo the restored time scale
    world().clock().setTimeScale(1.0f);
    // The wanted scene's name goes into PlayerData; the scene loaded here is "loading" whatever s
    // is.
    if (Data) Data->loadSceneName = std::move(s);
    world().loadScene("loading");
}

void GameMenuController::ShowEndRaceMenu() {
    raceOver_ = true;
    isPause = true;
    world().clock().setTimeScale(0.0f);
    // raceType must be set before this call, as it picks which of the two images shows.
    if (GoldImageGO) GoldImageGO->setActive(raceType == RaceType::Race);
    if (CoinImageGO) CoinImageGO->setActive(raceType == RaceType::Train);
    if (EndRaceMenu) EndRaceMenu->setActive(true);
}

}  // namespace game
