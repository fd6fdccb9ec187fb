#pragma once
// The tutorial panel, shown once: until the player closes it, the game stands still (time
// scale 0) while the interface keeps working. Closing stores that it was seen, so it stays away
// in later runs too. The settings' HOW TO RIDE shows it again, the same way.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class PlayerData;

class Tutorial : public engine::Component {
public:
    engine::SceneObject* TutorialPanel = nullptr;

    static void describe(engine::Fields<Tutorial>& f);

    void OnCloseButtonClick();
    // Shows the panel and pauses the game: on the first launch, and again when the player asks.
    void Show();

protected:
    void onBeforeFirstFrame() override;

private:
    PlayerData* Data = nullptr;
};

}  // namespace game
