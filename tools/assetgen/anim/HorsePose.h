#pragma once
// A horse's pose in a few numbers an animator thinks in (degrees, metres), and how it turns into
// node transforms. Signs: positive pitch raises the nose, positive neck and head raise the head,
// positive swing moves a hoof backwards, positive bend folds a knee or hock, positive tail lift
// raises the tail behind, positive swish swings it to the horse's left.

#include <vector>

#include "tools/assetgen/anim/ClipRecorder.h"
#include "tools/assetgen/anim/GallopRhythm.h"
#include "tools/assetgen/models/HorseModel.h"

namespace assetgen {

struct LegPose {
    float swing = 0.0f;
    float bend = 0.0f;
};

struct HorsePose {
    float lift = 0.0f;
    float pitch = 0.0f;
    float neck = 0.0f;
    float head = 0.0f;
    float tailLift = 0.0f;
    float tailSwish = 0.0f;
    LegPose legs[gallop::kLegCount];
};

LegPose blend(const LegPose& a, const LegPose& b, float t);
HorsePose blend(const HorsePose& a, const HorsePose& b, float t);

// The nodes a horse clip drives: the horse's parts and the saddle, which rides on the body.
class HorsePoser {
public:
    HorsePoser(const GltfModel& model, const HorseRig& rig, int saddle);

    const std::vector<int>& nodes() const { return nodes_; }
    // Sets the transforms (in nodes() order, starting from rest) for the pose.
    void apply(const HorsePose& pose, std::vector<NodeTransform>& transforms) const;

private:
    std::vector<int> nodes_;
    engine::Vec3 saddleOnBody_{0.0f};
};

}  // namespace assetgen
