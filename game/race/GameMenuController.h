#pragma once
// The race screen's menu: the fade-in at the start, the pause button, leaving the race through
// the loading scene, and the end-of-race panel that the race end fills and opens.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "game/race/RaceType.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace game {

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

    static void describe(engine::Fields<GameMenuController>& f);

    void OnPauseButtonClick();
    void LoadScene(std::string s);
    void ShowEndRaceMenu();

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;

private:
    engine::Routine DownerAlpha();

    PlayerData* Data = nullptr;
};

}  // namespace game
