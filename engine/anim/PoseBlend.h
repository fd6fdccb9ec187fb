#pragma once
// Mixing orientations and node poses: the shortest turn between two rotations, and a pose part
// way from one to another.

#include "engine/anim/AnimationClip.h"
#include "engine/math/Math.h"

namespace engine {

// The rotation `t` (0 to 1) of the way from `from` to `to`, turning the short way round, at an
// even pace to within 0.3 degrees.
Quat turnBetween(const Quat& from, const Quat& to, float t);

// The pose `weight` (0 to 1) of the way from `from` to `to`.
NodePose blendPoses(const NodePose& from, const NodePose& to, float weight);

}  // namespace engine
