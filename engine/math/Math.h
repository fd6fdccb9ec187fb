#pragma once
// The engine's math vocabulary: vectors, orientations and the world's axis and angle conventions.
//
// World axes: +X right, +Y up, +Z forward. Angles are in degrees. Euler angles (x = pitch,
// y = yaw, z = roll) are applied roll first, then pitch, then yaw; a positive yaw turns right
// (clockwise seen from above), a positive pitch tips the forward direction down. Read back, each
// angle lies in [0, 360).

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

namespace axes {
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axes

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The orientation for Euler angles in degrees, in the order described above.
Quat rotationFromEuler(const Vec3& degrees);
// The Euler angles of an orientation, each in [0, 360). At a pitch of ±90 degrees, where yaw and
// roll turn about the same axis, the roll is reported as 0 and the yaw carries the whole turn.
Vec3 eulerFromRotation(const Quat& rotation);
// An angle in degrees brought into [0, 360).
float wrapDegrees(float degrees);

}  // namespace engine
