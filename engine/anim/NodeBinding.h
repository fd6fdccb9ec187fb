#pragma once
// Ties a controller kind's clips to one model: which of its clips the model has, which objects
// their channels move, and where those objects rest. Made once per controller; writing the
// poses afterwards costs no lookups.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ControllerGraph.h"
#include "engine/core/Weak.h"

namespace engine {

class ModelClips;
class SceneObject;

class NodeBinding {
public:
    using Warn = std::function<void(const std::string&)>;

    // Finds the graph's clips among `modelClips` and the nodes they (and the leans) move below
    // the object that carries `modelClips`. A clip the model lacks or a node that is not there is
    // reported through `warn`, once, and left out.
    NodeBinding(const ControllerGraph& graph, const ModelClips& modelClips, const Warn& warn);

    size_t nodeCount() const { return nodes_.size(); }
    // Null when the model lacks the clip.
    const AnimationClip* clip(int index) const;
    float clipLength(int index) const;
    // The clips found, in the graph's order.
    const std::vector<std::shared_ptr<const AnimationClip>>& foundClips() const { return found_; }
    // The bound node a lean turns, or -1.
    int leanNode(size_t lean) const { return leanNodes_[lean]; }

    // Every node's rest pose with `clip` played for `playSeconds` over it.
    void sampleClip(int clip, float playSeconds, bool loop, std::vector<NodePose>& out) const;
    // Puts the poses on the nodes; a node destroyed since binding is skipped.
    void write(const std::vector<NodePose>& poses) const;

private:
    int bindNode(SceneObject& modelRoot, const std::string& path, const Warn& warn);

    struct BoundNode {
        std::string path;
        Weak<SceneObject> object;
        NodePose rest;
    };
    std::vector<BoundNode> nodes_;
    std::vector<std::string> missingPaths_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;  // per graph clip; null if missing
    std::vector<std::shared_ptr<const AnimationClip>> found_;
    std::vector<std::vector<int>> channelNodes_;  // per graph clip, per channel: node or -1
    std::vector<int> leanNodes_;
};

}  // namespace engine
