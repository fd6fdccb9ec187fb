#pragma once
// Goes on to another scene once its own scene has started: the first scene of the build, which
// only sets up what every scene keeps, hands over to the game's first screen with it. The load is
// spread over frames and its progress shown on `progress`, when there is one. A scene that is
// replaced before its first frame (a start straight into another scene) never starts the load;
// a name that is not in the build is logged when the load starts, and the scene stays.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

class AsyncSceneLoad;
class Slider;

class SceneLoader : public Component {
public:
    std::string scene;
    Slider* progress = nullptr;

    static void describe(Fields<SceneLoader>& f) {
        f.field("scene", &SceneLoader::scene).field("progress", &SceneLoader::progress);
    }

protected:
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    std::shared_ptr<AsyncSceneLoad> load_;
};

}  // namespace engine
