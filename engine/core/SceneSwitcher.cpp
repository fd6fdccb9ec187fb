/*
 * Builds a scene apart from the running world and hands the finished objects to World::adopt,
 * which replaces the active scene. A switch asked for by request waits in requested_ until
 * endOfFrame, while loadNow builds everything in one call when no frame is running. A load from
 * startAsync advances one slice per endOfFrame, with async_ and asyncBuilder_ set and cleared
 * together.
 */
#include "engine/core/SceneSwitcher.h"

#include <utility>

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/World.h"

namespace engine {

SceneSwitcher::SceneSwitcher(World& world) : world_(world) {}

SceneSwitcher::~SceneSwitcher() = default;

std::unique_ptr<SceneBuilder> SceneSwitcher::makeBuilder(const std::string& name,
                                                         std::string& error) {
    const auto index = world_.build().sceneIndex(name);
    if (!index) {
        error = "scene '" + name + "' is not in the build";
        return nullptr;
    }
    return std::make_unique<SceneBuilder>(world_, name, *index, world_.build().sceneFile(name));
}

void SceneSwitcher::request(std::string name) {
    // A later request in the same frame overwrites an earlier one, so one scene at most is loaded
    // at its end.
    requested_ = std::move(name);
}

std::shared_ptr<AsyncSceneLoad> SceneSwitcher::startAsync(std::string name) {
    if (async_) failAsync("superseded by the load of scene '" + name + "'");
    auto handle = std::make_shared<AsyncSceneLoad>(name);
    std::string error;
    asyncBuilder_ = makeBuilder(name, error);
    if (!asyncBuilder_) {
        handle->error_ = error;
        world_.log().error("cannot load " + error);
        return handle;
    }
    async_ = handle;
    return handle;
}

void SceneSwitcher::failAsync(std::string error) {
    world_.log().error("loading scene '" + async_->sceneName() + "' failed: " + error);
    async_->error_ = std::move(error);
    async_.reset();
    asyncBuilder_.reset();
}

bool SceneSwitcher::loadNow(const std::string& name) {
    if (world_.insideFrame()) {
        world_.log().warning("scene '" + name + "' was loaded inside a frame; it loads at its end");
        request(name);
        return true;
    }
    std::string error;
    auto builder = makeBuilder(name, error);
    if (builder && builder->parse()) builder->build(SIZE_MAX);
    if (!builder || builder->failed()) {
        world_.log().error("cannot load " + (builder ? builder->error() : error));
        return false;
    }
    // Dropped only once the new scene has been built, so a failed immediate load leaves the
    // unfinished one running.
    if (async_) failAsync("superseded by the load of scene '" + name + "'");
    world_.adopt(builder->take());
    return true;
}

void SceneSwitcher::advanceAsync() {
    if (!async_) return;
    SceneBuilder& builder = *asyncBuilder_;
    // Parsing takes one frame and building goes by object count, so a seeded headless run
    // reaches the new scene in the same frame every time.
    if (!builder.parsed()) {
        if (!builder.parse()) return failAsync(builder.error());
    } else if (!builder.complete()) {
        if (!builder.build(objectsPerFrame_) && builder.failed()) return failAsync(builder.error());
    }
    // A builder at 1.0 reads as 0.99 while activation is held back; 1.0 is reported only after the
    // switch.
    async_->progress_ = builder.progress() * 0.99f;
    if (!builder.complete() || !async_->allowActivation_) return;
    // Both members are emptied before adopt, because adopt runs component handlers and one of them
    // may start another load.
    std::shared_ptr<AsyncSceneLoad> done = std::move(async_);
    std::unique_ptr<SceneBuilder> finished = std::move(asyncBuilder_);
    world_.adopt(finished->take());
    done->progress_ = 1.0f;
    done->done_ = true;
}

void SceneSwitcher::endOfFrame() {
    if (requested_) {
        // Emptied before loading, so a request made by the new scene's handlers survives until the
        // next frame's end.
        const std::string name = std::exchange(requested_, std::nullopt).value();
        loadNow(name);
        return;
    }
    advanceAsync();
}

}  // namespace engine
