#pragma once
// Advances every live animation controller of a world by the frame's game time (frame step 6),
// so a time scale of 0 freezes animation. Also the world's source of controller descriptions,
// read once per asset path from below the assets root and shared by every controller of a kind.
//
// Construct it after its world and before any scene loads: it adds itself to the frame and
// offers itself as the world's AnimationSystem service, and controllers join it as they come to
// life. Destroy it once the world's objects are gone (after World::quit); controllers still
// alive then stop playing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ControllerGraph.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class AnimationController;
class World;

class AnimationSystem final : public FrameSystem {
public:
    AnimationSystem(World& world, std::filesystem::path assetsRoot);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    const std::filesystem::path& assetsRoot() const { return root_; }
    void advance(float gameSeconds) override;

    // Whether controllers write their poses onto the models' nodes (on by default). Where
    // nothing draws the models, as in a headless race, posing is wasted work: with it off the
    // state machines still advance, so states, parameters and clip times stay exactly the same;
    // only the nodes keep the pose they had.
    void setPosing(bool posing) { posing_ = posing; }
    bool posing() const { return posing_; }

    // The checked description at an asset path; null, with `problem` naming the file and what is
    // wrong, when it cannot be used. Both outcomes are kept, so each file is read once.
    std::shared_ptr<const ControllerGraph> graph(const std::string& assetPath,
                                                 std::string& problem);
    size_t controllerCount() const { return controllers_.size(); }

private:
    friend class AnimationController;
    void enlist(AnimationController& controller);
    void release(AnimationController& controller);

    struct Loaded {
        std::shared_ptr<const ControllerGraph> graph;
        std::string problem;
    };

    World& world_;
    std::filesystem::path root_;
    std::map<std::string, Loaded, std::less<>> graphs_;
    std::vector<AnimationController*> controllers_;
    bool posing_ = true;
};

}  // namespace engine
