#pragma once
// The before-race screen: the player browses the owned horses in the horse carousel, picks the
// race type and presses Start, which writes the choice into the player's progress and goes to
// the race scene. It sits inside the menu controller's object and starts hidden; each showing
// opens it again at place 0.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "game/progress/Horse.h"
#include "game/race/RaceType.h"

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

class BeforRaceMenu : public engine::Component {
    friend struct carousel::ScreenSteps;

public:
    RaceType selectedRaceType = RaceType::Train;

private:
    MenuController* menuControl = nullptr;
    std::vector<engine::Transform*> horsePlaces;
    std::vector<engine::SceneObject*> horseModels;

public:
    int32_t curHorse = 0;
    engine::Button* leftButton = nullptr;   // calls OnArrowButtonDown(-1)
    engine::Button* rightButton = nullptr;  // calls OnArrowButtonDown(1)
    engine::Label* StaminaText = nullptr;
    engine::Label* SpeedText = nullptr;
    engine::Label* GoldText = nullptr;
    engine::Label* UpperTokenText = nullptr;
    engine::Label* HorseNameText = nullptr;
    // Beside the values the race uses: the catalogue's base and the step a token buys.
    engine::Label* StaminaStepsText = nullptr;
    engine::Label* SpeedStepsText = nullptr;
    // On an empty place, where the horses to fill it come from.
    engine::Label* EmptyPlaceText = nullptr;
    // The stakes of the race type chosen: what each place pays (or the token of a training
    // ride), the rivals' level, and how the race moves it.
    engine::Label* StakesText = nullptr;
    engine::Label* RivalsText = nullptr;
    engine::Label* RivalsRuleText = nullptr;

private:
    engine::Transform* camera_t = nullptr;
    float cameraDistanceToHorse = 4.0f;
    std::vector<Horse*> ownedHorses;  // the catalogue's own entries; element k stands at place k
    PlayerData* Data = nullptr;
    const Horse* shownHorse_ = nullptr;

public:
    engine::Button* startButton = nullptr;
    engine::Button* earnButton = nullptr;

    static void describe(engine::Fields<BeforRaceMenu>& f);

    // 1 = next place, -1 = previous place.
    void OnArrowButtonDown(int32_t i);
    void OnHomeButtonClick();
    void OnStartButtonClick();
    void SetRaceType(RaceType type);
    // The owned horse shown now; null on an empty place.
    const Horse* shownHorse() const { return shownHorse_; }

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
    void UpdateStakesText();
};

}  // namespace game
