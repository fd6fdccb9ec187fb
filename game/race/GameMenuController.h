#pragma once
// The race screen's menu: the fade-in at the start, the pause button, the camera button's three
// views, leaving the race through the loading scene, and the end-of-race panel that the race end
// fills and opens.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "game/race/RaceType.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace game {

class CameraFollow;
class PlayerData;

class GameMenuController : public engine::Component {
public:
    engine::SceneObject* PauseMenu = nullptr;
    engine::SceneObject* EndRaceMenu = nullptr;
    bool isPause = false;
    engine::Label* PlaceText = nullptr;
    engine::Label* RewardText = nullptr;
    RaceType raceType = RaceType::Train;
    engine::SceneObject* GoldImageGO = nullptr;
    engine::SceneObject* CoinImageGO = nullptr;
    engine::CanvasGroup* canvasToDownAlpha = nullptr;
    // The camera views: 0, 1 or 2 (see ChangeCamera).
    engine::Transform* camera_t = nullptr;
    CameraFollow* cameraSettings = nullptr;
    int32_t cameraPositionId = 0;
    // Found at the first view change: the jockey on the player's horse, and the node the camera
    // hangs on in the rider's view.
    engine::SceneObject* jokeyGO = nullptr;
    engine::Transform* Cam3Transform = nullptr;

    static void describe(engine::Fields<GameMenuController>& f);

    void OnPauseButtonClick();
    void OnCameraButtonClick();
    void LoadScene(std::string s);
    void ShowEndRaceMenu();

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;
    // Sent to the background, a running race pauses as the pause button would; a paused or
    // finished one stays as it is.
    void onFocusLost() override;
    // Holds a finished race frozen, see raceOver_; shows the start view the settings ask for.
    void onFrame() override;

private:
    engine::Routine DownerAlpha();
    // Runs the fade once more; bound to no button of the race scene.
    void DownAlpha();
    // Start view (the scene's distance and height) -> 1 far chase -> 2 rider's view -> 0 near
    // chase -> 1 ...
    void ChangeCamera();
    // The settings' start view at the first frame, once the camera hangs on the horse, and
    // again at once when the player picks another one in the settings during the race.
    void followStartViewSetting();
    // Back to the start view, then `presses` of the camera button.
    void showCameraView(int32_t presses);

    PlayerData* Data = nullptr;
    // From the end-of-race panel until the race is left. An interstitial that closes behind the
    // panel, or the pause button, sets the time scale back to 1; setting it to 0 again in the
    // same frame keeps the next frame's game time at 0, so the finished race never runs on.
    bool raceOver_ = false;
    // The scene's start view, for going back to it.
    float startDistance_ = 0.0f;
    float startHeight_ = 0.0f;
    int32_t shownStartView_ = -1;  // the settings' start view last shown; -1 before the first
};

}  // namespace game
