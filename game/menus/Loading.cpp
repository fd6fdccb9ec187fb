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
    if (asyncO && loadingSlider) loadingSlider->setValue(asyncO->progress());
}

}  // namespace game
