/*
 * Blends jockey poses and turns one into seven node transforms. The constructor stores the rig's
 * nodes in slot order, and apply addresses the transforms by those slots, adding to the hips' rest
 * position but replacing the rotations.
 */
#include "tools/assetgen/anim/JockeyPose.h"

namespace assetgen {

using engine::Quat;
using engine::Vec3;

namespace {

// Must keep the order of the nodes_ initialiser below.
enum Slot { kJockey, kTorso, kHead, kArmLeft, kArmRight, kLegLeft, kLegRight };

Quat aboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(1.0f, 0.0f, 0.0f));
}
Quat aboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f));
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

JockeyPose blend(const JockeyPose& a, const JockeyPose& b, float t) {
    // Filled by position, so the order here must follow the fields of JockeyPose.
    return {lerp(a.lift, b.lift, t),
            lerp(a.forward, b.forward, t),
            lerp(a.torsoPitch, b.torsoPitch, t),
            lerp(a.headPitch, b.headPitch, t),
            lerp(a.headTurn, b.headTurn, t),
            lerp(a.reach, b.reach, t),
            lerp(a.legSwing, b.legSwing, t)};
}

JockeyPoser::JockeyPoser(const JockeyRig& rig)
    : nodes_{rig.jockey,   rig.torso,   rig.head,    rig.armLeft,
             rig.armRight, rig.legLeft, rig.legRight} {}

void JockeyPoser::apply(const JockeyPose& pose, std::vector<NodeTransform>& transforms) const {
    transforms[kJockey].translation += Vec3(0.0f, pose.lift, pose.forward);
    transforms[kTorso].rotation = aboutX(-pose.torsoPitch);
    // The nod is applied first and the turn second, so the head turns about the upright axis of
    // its parent, not a tilted one.
    transforms[kHead].rotation = aboutY(pose.headTurn) * aboutX(-pose.headPitch);
    // Negated because a positive turn about +X swings a hanging part backwards, while positive
    // reach goes forward.
    transforms[kArmLeft].rotation = aboutX(-pose.reach);
    transforms[kArmRight].rotation = aboutX(-pose.reach);
    transforms[kLegLeft].rotation = aboutX(-pose.legSwing);
    transforms[kLegRight].rotation = aboutX(-pose.legSwing);
}

}  // namespace assetgen
