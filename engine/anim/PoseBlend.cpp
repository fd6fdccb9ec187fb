#include "engine/anim/PoseBlend.h"

#include <cmath>

namespace engine {

namespace {
// The cosine of half of a 60 degree turn, as quaternions measure it.
constexpr float kStraightMixCosine = 0.8660254f;
}  // namespace

Quat turnBetween(const Quat& from, const Quat& to, float t) {
    float cosine = glm::dot(from, to);
    // q and -q are the same orientation; taking the one in from's hemisphere keeps the turn short.
    Quat target = to;
    if (cosine < 0.0f) {
        target = -to;
        cosine = -cosine;
    }
    // Below a 60 degree turn a normalised straight mix stays within 0.3 degrees of the true
    // slerp, without its four trigonometric calls; nearly equal orientations need it anyway, as
    // the slerp formula divides by almost zero there.
    if (cosine > kStraightMixCosine) return glm::normalize(from * (1.0f - t) + target * t);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float fromWeight = std::sin((1.0f - t) * angle) / sine;
    const float toWeight = std::sin(t * angle) / sine;
    return glm::normalize(from * fromWeight + target * toWeight);
}

NodePose blendPoses(const NodePose& from, const NodePose& to, float weight) {
    return {glm::mix(from.position, to.position, weight),
            turnBetween(from.rotation, to.rotation, weight),
            glm::mix(from.scale, to.scale, weight)};
}

}  // namespace engine
