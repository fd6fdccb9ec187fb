#pragma once
// The jockey's pose in an animator's numbers, and how it turns into node transforms. Signs:
// positive lift raises the hips (metres), forward moves them towards the horse's head, positive
// torso pitch raises the chest, positive head pitch raises the chin, positive head turn looks to
// the jockey's left, positive reach moves the hands forward and positive leg swing the feet.

#include <vector>

#include "tools/assetgen/anim/ClipRecorder.h"
#include "tools/assetgen/models/JockeyModel.h"

namespace assetgen {

struct JockeyPose {
    float lift = 0.0f;
    float forward = 0.0f;
    float torsoPitch = 0.0f;
    float headPitch = 0.0f;
    float headTurn = 0.0f;
    float reach = 0.0f;
    float legSwing = 0.0f;
};

JockeyPose blend(const JockeyPose& a, const JockeyPose& b, float t);

class JockeyPoser {
public:
    explicit JockeyPoser(const JockeyRig& rig);

    const std::vector<int>& nodes() const { return nodes_; }
    void apply(const JockeyPose& pose, std::vector<NodeTransform>& transforms) const;

private:
    std::vector<int> nodes_;
};

}  // namespace assetgen
