#pragma once
// The stables: the player browses the owned horses in the horse carousel, at the player's
// places, with their current stamina and speed, and spends an upgrade token to raise the shown
// horse's stamina or speed by one step. It sits inside the menu controller's object and starts
// hidden; each showing opens it again at place 0.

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

class MyStablesMenu : public engine::Component {
    friend struct carousel::ScreenSteps;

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
    engine::Label* UpperTokenText = nullptr;
    engine::Label* HorseNameText = nullptr;
    // Beside the values the race uses: the catalogue's base and the step a token buys.
    engine::Label* StaminaStepsText = nullptr;
    engine::Label* SpeedStepsText = nullptr;
    // Without a token, how one is won: the upgrade buttons do nothing then.
    engine::Label* TokenHintText = nullptr;

private:
    engine::Transform* camera_t = nullptr;
    float cameraDistanceToHorse = 4.0f;
    std::vector<Horse*> ownedHorses;  // the catalogue's own entries; element k stands at place k
    PlayerData* Data = nullptr;

public:
    engine::Button* earnButton = nullptr;

    static void describe(engine::Fields<MyStablesMenu>& f);

    // 1 = stamina, 2 = speed: one token for one step of the shown horse.
    void OnAddParButtonClick(int32_t idParam);
    // 1 = next place, -1 = previous place.
    void OnArrowButtonDown(int32_t i);
    void OnHomeButtonClick();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onBeforeFirstFrame() override;

private:
    void MoveToLeft();
    void MoveToRight();
    void SetHorsesFromData();
    void GetCurrentHorseInfo();
    // Shows the tokens only, whatever the name says.
    void UpdateGoldText();
};

}  // namespace game
