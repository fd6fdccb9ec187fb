/*
 * Resolves clip names and node paths to indices once, at construction, so that playing needs only
 * array access. Channels and leans that move the same path share one node entry, and a pose list
 * has one pose per entry in that order. sampleClip fills such a list without touching the scene,
 * and write copies a list onto the nodes.
 */
#include "engine/anim/NodeBinding.h"

#include <algorithm>

#include "engine/anim/ModelClips.h"
#include "engine/core/SceneObject.h"

namespace engine {

NodeBinding::NodeBinding(const ControllerGraph& graph, const ModelClips& modelClips,
                         const Warn& warn) {
    SceneObject& modelRoot = modelClips.object();
    for (const std::string& name : graph.clips) {
        std::shared_ptr<const AnimationClip> clip = modelClips.find(name);
        std::vector<int> channelNodes;
        if (!clip) {
            warn("the model at '" + modelRoot.path() + "' has no clip '" + name + "'");
        } else {
            found_.push_back(clip);
            for (const AnimationChannel& channel : clip->channels()) {
                channelNodes.push_back(bindNode(modelRoot, channel.target, warn));
            }
        }
        // Pushed even when the clip is missing, so both lists stay in line with graph.clips. If
        // the second of three clips is missing, clips_[1] is null and channelNodes_[1] is empty,
        // while found_ holds two.
        clips_.push_back(std::move(clip));
        channelNodes_.push_back(std::move(channelNodes));
    }
    for (const LeanRule& lean : graph.leans)
        leanNodes_.push_back(bindNode(modelRoot, lean.node, warn));
}

int NodeBinding::bindNode(SceneObject& modelRoot, const std::string& path, const Warn& warn) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].path == path) return static_cast<int>(i);
    }
    SceneObject* object = modelRoot.child(path);
    if (!object) {
        // The same missing path can come up in several clips; remembering it keeps the warning to
        // one.
        if (std::find(missingPaths_.begin(), missingPaths_.end(), path) == missingPaths_.end()) {
            missingPaths_.push_back(path);
            warn("no node '" + path + "' below '" + modelRoot.path() + "'; it stays still");
        }
        return -1;
    }
    const Transform& t = object->transform();
    // The rest pose is whatever the node holds at this moment, so binding after a pose has been
    // written would take that pose as rest.
    nodes_.push_back(
        {path, Weak<SceneObject>(object), {t.localPosition(), t.localRotation(), t.localScale()}});
    return static_cast<int>(nodes_.size() - 1);
}

const AnimationClip* NodeBinding::clip(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= clips_.size()) return nullptr;
    return clips_[static_cast<size_t>(index)].get();
}

float NodeBinding::clipLength(int index) const {
    const AnimationClip* found = clip(index);
    return found ? found->length() : 0.0f;
}

void NodeBinding::sampleClip(int clipIndex, float playSeconds, bool loop,
                             std::vector<NodePose>& out) const {
    out.resize(nodes_.size());
    // Starting from rest means nodes the clip does not move return to rest instead of keeping
    // values left in `out`.
    for (size_t i = 0; i < nodes_.size(); ++i) out[i] = nodes_[i].rest;
    const AnimationClip* played = clip(clipIndex);
    if (!played) return;
    const float seconds = played->clipTime(playSeconds, loop);
    const std::vector<int>& targets = channelNodes_[static_cast<size_t>(clipIndex)];
    const std::vector<AnimationChannel>& channels = played->channels();
    for (size_t c = 0; c < channels.size(); ++c) {
        // Targets were recorded in channel order, so `c` indexes both lists; -1 marks a node that
        // was not found.
        if (targets[c] >= 0) channels[c].sampleInto(seconds, out[static_cast<size_t>(targets[c])]);
    }
}

void NodeBinding::write(const std::vector<NodePose>& poses) const {
    // A shorter pose list leaves the remaining nodes as they are.
    const size_t count = std::min(poses.size(), nodes_.size());
    for (size_t i = 0; i < count; ++i) {
        SceneObject* object = nodes_[i].object.get();
        if (!object) continue;
        Transform& t = object->transform();
        t.setLocalPosition(poses[i].position);
        t.setLocalRotation(poses[i].rotation);
        t.setLocalScale(poses[i].scale);
    }
}

}  // namespace engine
