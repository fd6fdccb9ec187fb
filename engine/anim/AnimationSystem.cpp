/*
 * Keeps a list of live controllers it does not own, passes them the game time, and caches checked
 * graphs by resolved file key. Each controller stores its own slot in the list, so enlist and
 * release must keep slot and position in step.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/AssetPath.h"
#include "engine/core/DataFile.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world, std::filesystem::path assetsRoot)
    : world_(world), root_(std::move(assetsRoot)) {
    world_.addSystem(*this);
    world_.provide<AnimationSystem>(*this);
}

AnimationSystem::~AnimationSystem() {
    world_.removeSystem(*this);
    world_.withdraw(*this);
    // Controllers can outlive the system, so their back pointers are cleared here instead of
    // dangling.
    for (AnimationController* c : controllers_) c->system_ = nullptr;
}

void AnimationSystem::advance(float gameSeconds) {
    // The negated test turns away NaN as well as zero and negative time.
    if (!(gameSeconds > 0.0f)) return;
    // Advancing never enlists or releases a controller, so the list holds still meanwhile.
    for (AnimationController* c : controllers_) c->advance(gameSeconds, posing_);
}

std::shared_ptr<const ControllerGraph> AnimationSystem::graph(const std::string& assetPath,
                                                              std::string& problem) {
    const std::optional<AssetFile> file = resolveAssetPath(root_, assetPath, problem);
    if (!file) {
        // A path that does not resolve has no key, so this failure is not cached.
        problem = "animation controller: " + problem;
        return nullptr;
    }
    auto it = graphs_.find(file->key);
    if (it == graphs_.end()) {
        Loaded loaded;
        ControllerDescription description;
        loaded.problem = readDataFile(file->file, description);
        if (loaded.problem.empty()) {
            loaded.graph = ControllerGraph::build(description, file->key, loaded.problem);
        }
        it = graphs_.emplace(file->key, std::move(loaded)).first;
    }
    problem = it->second.problem;
    return it->second.graph;
}

void AnimationSystem::enlist(AnimationController& controller) {
    controller.system_ = this;
    controller.slot_ = controllers_.size();
    controllers_.push_back(&controller);
}

void AnimationSystem::release(AnimationController& controller) {
    const size_t slot = controller.slot_;
    if (slot >= controllers_.size() || controllers_[slot] != &controller) return;
    // The last controller fills the gap: releasing slot 1 of 4 moves slot 3's controller to slot
    // 1, so list order is not stable.
    controllers_[slot] = controllers_.back();
    controllers_[slot]->slot_ = slot;
    controllers_.pop_back();
    controller.system_ = nullptr;
}

}  // namespace engine
