#pragma once
// The menu scene's shared state for its three horse-carousel screens: the horse places, the
// horse models, the upgrade modifiers, the count of owned horses and the camera's start pose.
// It also turns a horizontal swipe of the primary pointer into MoveToLeft or MoveToRight, pays
// the rewarded ad of the earn buttons, and hands scene changes to the loading scene.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/MulticastAction.h"
#include "engine/math/Math.h"

namespace game {

class PlayerData;

class MenuController : public engine::Component {
public:
    std::vector<engine::Transform*> playerHorsePoints;
    std::vector<engine::Transform*> shopHorsePoints;
    std::vector<engine::SceneObject*> horseModels;  // model i shows catalogue horse i
    // Replaced by the player data's values before the first frame.
    float staminaUpgradeModificator = 3.0f;
    float speedUpgradeModificator = 3.0f;
    int32_t countBoughtHorses = 0;  // written by the screen that last rebuilt its horse list

private:
    PlayerData* Data = nullptr;

public:
    engine::Vec3 cameraStartPosition{0.0f};
    engine::Quat cameraStartRotation = engine::kIdentityRotation;
    engine::MulticastAction MoveToLeft;   // the pointer travelled more than 50 pixels left
    engine::MulticastAction MoveToRight;  // ... or right

    static void describe(engine::Fields<MenuController>& f);

    PlayerData* GetData() const { return Data; }
    void LoadScene(std::string s);
    void OnEarnButtonClick();

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    void Rew();

    engine::Vec3 startTouchPosition{0.0f};
};

}  // namespace game
