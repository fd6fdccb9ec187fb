#include "game/menus/Loading.h"

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/progress/PlayerData.h"

namespace game {

void Loading::describe(engine::Fields<Loading>& f) {
    f.field("loadingSlider", &Loading::loadingSlider);
}

void Loading::onBeforeFirstFrame() {
    PlayerData* data = PlayerData::instance.get();
    if (!data) {
        world().log().error("the loading scene needs the player's progress to know what to load");
        return;
    }
    asyncO = world().loadSceneAsync(data->loadSceneName);
}

void Loading::onFrame() {
    if (!asyncO) return;
    if (asyncO->failed()) {
        // The error is logged already. Staying here would leave the player on a loading screen
        // for ever; the build's first scene leads back into the game.
        world().log().warning("the loading scene goes back to the start of the game");
        asyncO.reset();
        world().loadScene(0);
        return;
    }
    if (loadingSlider) loadingSlider->setValue(asyncO->progress());
}

}  // namespace game
