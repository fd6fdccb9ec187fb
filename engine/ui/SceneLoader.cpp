/*
 * Starts an asynchronous scene load before the first frame, then copies its progress to the slider
 * every frame.
 */
#include "engine/ui/SceneLoader.h"

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"

namespace engine {

void SceneLoader::onBeforeFirstFrame() {
    load_ = world().loadSceneAsync(scene);
}

void SceneLoader::onFrame() {
    if (load_ && progress) progress->setValue(load_->progress());
}

}  // namespace engine
