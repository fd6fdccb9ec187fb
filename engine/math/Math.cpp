#include "engine/math/Math.h"

#include <cmath>

namespace engine {

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative angle can round to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quat rotationFromEuler(const Vec3& degrees) {
    const Quat pitch = glm::angleAxis(glm::radians(degrees.x), axes::right);
    const Quat yaw = glm::angleAxis(glm::radians(degrees.y), axes::up);
    const Quat roll = glm::angleAxis(glm::radians(degrees.z), axes::forward);
    return glm::normalize(yaw * pitch * roll);
}

Vec3 eulerFromRotation(const Quat& rotation) {
    // M = Ry(yaw) * Rx(pitch) * Rz(roll): M[1][2] = -sin(pitch), M[0][2] / M[2][2] give the yaw
    // and M[1][0] / M[1][1] the roll (row, column indices).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };  // glm is column-major
    const float sinPitch = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {
        yaw = std::atan2(-at(2, 0), at(0, 0));
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

}  // namespace engine
