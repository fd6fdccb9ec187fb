/*
 * Pauses the game behind a panel until the player closes it. The stored flag decides only whether
 * the panel opens by itself at the start; Show() does not look at it, so it can be called again at
 * any time.
 */
#include "game/menus/Tutorial.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/progress/PlayerData.h"

namespace game {

void Tutorial::describe(engine::Fields<Tutorial>& f) {
    f.field("TutorialPanel", &Tutorial::TutorialPanel)
        .action("OnCloseButtonClick", &Tutorial::OnCloseButtonClick)
        .action("Show", &Tutorial::Show);
}

void Tutorial::onBeforeFirstFrame() {
    Data = PlayerData::instance.get();
    if (!Data) {
        world().log().error("the tutorial needs the player's progress to know whether it was seen");
        return;
    }
    if (Data->tutorialShow) return;
    Show();
}

void Tutorial::Show() {
    if (!TutorialPanel) {
        // Frozen without a panel to close, the game could never go on.
        world().log().error("the tutorial has no panel to show; the game is not paused");
        return;
    }
    TutorialPanel->setActive(true);
    world().clock().setTimeScale(0.0f);
}

// Each step stands alone: without player data the panel still closes and time still runs again, at
// scale 1 whatever it was before.
void Tutorial::OnCloseButtonClick() {
    if (Data) Data->SetTutorialShownAndSave();
    if (TutorialPanel) TutorialPanel->setActive(false);
    world().clock().setTimeScale(1.0f);
}

}  // namespace game
