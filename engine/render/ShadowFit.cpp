#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/ViewMath.h"
#include "engine/render/ViewSetup.h"

namespace engine {

namespace {

// The eight corners of the camera's view between its near plane and `farPlane`, in the world.
std::array<Vec3, 8> viewSlice(const CameraSetup& camera, float aspect, float farPlane) {
    const float tanHalf = std::tan(glm::radians(camera.lens.fieldOfView) * 0.5f);
    std::array<Vec3, 8> corners{};
    size_t k = 0;
    for (float depth : {camera.lens.nearPlane, farPlane}) {
        const float halfHeight = depth * tanHalf;
        const float halfWidth = halfHeight * aspect;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                const Vec3 local{sx * halfWidth, sy * halfHeight, depth};
                corners[k++] = camera.position + camera.rotation * local;
            }
        }
    }
    return corners;
}

Quat facing(const Vec3& direction) {
    // Any up will do for a square map; avoid one parallel to the light.
    const Vec3 up = std::abs(direction.y) > 0.99f ? axes::forward : axes::up;
    return glm::quatLookAtLH(direction, up);
}

}  // namespace

ShadowFit fitShadow(const CameraSetup& camera, float aspect, const Vec3& sunTravel,
                    const ShadowFitSettings& settings) {
    const float farPlane =
        std::clamp(settings.distance, camera.lens.nearPlane * 1.01f, camera.lens.farPlane);
    const std::array<Vec3, 8> corners = viewSlice(camera, aspect, farPlane);
    Vec3 centre{0.0f};
    for (const Vec3& c : corners) centre += c;
    centre /= 8.0f;
    // A sphere's size does not change as the camera turns, so neither does the texel size.
    float radius = 0.0f;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);

    const Quat turn = facing(sunTravel);
    const float texel = 2.0f * radius / static_cast<float>(std::max(settings.mapSize, 1));
    // Snap the centre to whole texels across the light.
    Vec3 across = glm::conjugate(turn) * centre;
    across.x = std::floor(across.x / texel) * texel;
    across.y = std::floor(across.y / texel) * texel;
    const Vec3 snapped = turn * across;

    const float back = radius + settings.casterReach;
    const Vec3 eye = snapped - sunTravel * back;
    const Mat4 view = viewFromPose(eye, turn);
    const Mat4 projection =
        orthographicProjection(-radius, radius, -radius, radius, 0.0f, back + radius);
    return {projection * view, texel};
}

}  // namespace engine
