#pragma once
// Records a clip by sampling a pose at a steady key rate. Every clip of a rig drives the same
// nodes with translation and rotation keys, so any clip alone sets the whole pose and blending
// between clips never leaves a part where another clip put it.

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/gltf/GltfModel.h"

namespace assetgen {

struct NodeTransform {
    engine::Vec3 translation{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Fills the local transform of each driven node (in the recorder's order) at `seconds`; the
// transforms start at the nodes' rest pose.
using PoseAt = std::function<void(float seconds, std::vector<NodeTransform>& transforms)>;

class ClipRecorder {
public:
    ClipRecorder(const GltfModel& model, std::vector<int> nodes);

    // Keys at 0, 1/keysPerSecond, ... up to `seconds` (the interval is stretched a little so the
    // last key lands on the end). A looping clip ends on exactly its first key.
    GltfClip record(std::string name, float seconds, bool loops, const PoseAt& pose,
                    float keysPerSecond = 30.0f) const;

private:
    std::vector<int> nodes_;
    std::vector<NodeTransform> rest_;
};

}  // namespace assetgen
