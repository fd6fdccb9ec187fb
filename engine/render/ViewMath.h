#pragma once
// Matrices between the world and the screen. View space is the camera's own frame in the
// left-handed world: +X right, +Y up, +Z where the camera looks. Clip space is OpenGL's: after
// the divide x and y run from -1 (left, bottom) to +1 and depth from -1 at the near plane to +1
// at the far plane. Nothing here mirrors, so a triangle counter-clockwise seen from outside in
// the world stays counter-clockwise on screen.

#include "engine/math/Math.h"

namespace engine {

// A perspective projection; `verticalFov` in degrees, `aspect` = width / height (> 0).
Mat4 perspectiveProjection(float verticalFov, float aspect, float nearPlane, float farPlane);
// A parallel projection of the view-space box [left, right] × [bottom, top] × [near, far].
Mat4 orthographicProjection(float left, float right, float bottom, float top, float nearPlane,
                            float farPlane);
// World to view space for a camera at `position` turned by `rotation` (scale plays no part).
Mat4 viewFromPose(const Vec3& position, const Quat& rotation);

}  // namespace engine
