#include "engine/render/ViewMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Mat4 perspectiveProjection(float verticalFov, float aspect, float nearPlane, float farPlane) {
    // Left-handed, depth to [-1, 1]: view-space +Z goes into the screen as GL's clip space does.
    return glm::perspectiveLH_NO(glm::radians(verticalFov), aspect, nearPlane, farPlane);
}

Mat4 orthographicProjection(float left, float right, float bottom, float top, float nearPlane,
                            float farPlane) {
    return glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane);
}

Mat4 viewFromPose(const Vec3& position, const Quat& rotation) {
    // The inverse of a rigid pose: turn back, then move back.
    const Mat4 unturn = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return unturn * glm::translate(Mat4(1.0f), -position);
}

}  // namespace engine
