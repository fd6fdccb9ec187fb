/*
 * Blends horse poses field by field and writes a finished pose into node transforms. The poser's
 * constructor lists the nodes in slot order and measures where the saddle sits from the body;
 * apply then relies on that order to address the transforms by slot. The body is set first because
 * the saddle copies its result.
 */
#include "tools/assetgen/anim/HorsePose.h"

namespace assetgen {

using engine::Quat;
using engine::Vec3;

namespace {

// Indexes into both nodes_ and the transforms given to apply, so the order must match the one the
// constructor builds: single parts, all upper legs, then all lower legs.
enum Slot {
    kBody,
    kNeck,
    kHead,
    kTail,
    kSaddle,
    kUpperLegs,
    kLowerLegs = kUpperLegs + gallop::kLegCount
};

constexpr Vec3 kX{1.0f, 0.0f, 0.0f};
constexpr Vec3 kZ{0.0f, 0.0f, 1.0f};

// A positive turn about +X tips +Z down and swings a hanging part backwards.
Quat aboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kX);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

LegPose blend(const LegPose& a, const LegPose& b, float t) {
    return {lerp(a.swing, b.swing, t), lerp(a.bend, b.bend, t)};
}

HorsePose blend(const HorsePose& a, const HorsePose& b, float t) {
    HorsePose out;
    out.lift = lerp(a.lift, b.lift, t);
    out.pitch = lerp(a.pitch, b.pitch, t);
    out.neck = lerp(a.neck, b.neck, t);
    out.head = lerp(a.head, b.head, t);
    out.tailLift = lerp(a.tailLift, b.tailLift, t);
    out.tailSwish = lerp(a.tailSwish, b.tailSwish, t);
    for (int i = 0; i < gallop::kLegCount; ++i) out.legs[i] = blend(a.legs[i], b.legs[i], t);
    return out;
}

HorsePoser::HorsePoser(const GltfModel& model, const HorseRig& rig, int saddle) {
    nodes_ = {rig.body, rig.neck, rig.head, rig.tail, saddle};
    nodes_.insert(nodes_.end(), std::begin(rig.upperLeg), std::end(rig.upperLeg));
    nodes_.insert(nodes_.end(), std::begin(rig.lowerLeg), std::end(rig.lowerLeg));
    // Both are top nodes at rest with no turn, so the offset is a plain difference.
    saddleOnBody_ = model.nodes[saddle].translation - model.nodes[rig.body].translation;
}

void HorsePoser::apply(const HorsePose& pose, std::vector<NodeTransform>& transforms) const {
    NodeTransform& body = transforms[kBody];
    // Added to the rest height, not assigned, so applying twice to the same transforms would lift
    // the body twice.
    body.translation.y += pose.lift;
    body.rotation = aboutX(-pose.pitch);
    // The saddle is no child of the body, so its offset is turned by hand to keep it seated while
    // the body pitches.
    transforms[kSaddle].translation = body.translation + body.rotation * saddleOnBody_;
    transforms[kSaddle].rotation = body.rotation;
    transforms[kNeck].rotation = aboutX(-pose.neck);
    transforms[kHead].rotation = aboutX(-pose.head);
    // The swish turns the tail first, then the lift tips the swished tail about X.
    transforms[kTail].rotation =
        aboutX(pose.tailLift) * glm::angleAxis(glm::radians(pose.tailSwish), kZ);
    for (int leg = 0; leg < gallop::kLegCount; ++leg) {
        const bool hind = leg == gallop::BackLeft || leg == gallop::BackRight;
        transforms[kUpperLegs + leg].rotation = aboutX(pose.legs[leg].swing);
        // A knee folds the cannon back; a hock folds it forward.
        transforms[kLowerLegs + leg].rotation =
            aboutX(hind ? -pose.legs[leg].bend : pose.legs[leg].bend);
    }
}

}  // namespace assetgen
