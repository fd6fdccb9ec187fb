#pragma once
// The loading scene's component: loads the scene named in the player's progress, spread over
// frames, and shows how far it has got on a slider. A scene that cannot be loaded (not in the
// build, its file missing or broken) sends the player back to the build's first scene.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class AsyncSceneLoad;
class Slider;
}  // namespace engine

namespace game {

class Loading : public engine::Component {
public:
    engine::Slider* loadingSlider = nullptr;

    static void describe(engine::Fields<Loading>& f);

protected:
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    std::shared_ptr<engine::AsyncSceneLoad> asyncO;
};

}  // namespace game
