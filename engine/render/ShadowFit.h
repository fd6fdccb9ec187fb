#pragma once
// Where the sun's shadow map lies: a square parallel view along the sun's light, fitted around
// the part of the camera's view that gets shadows, and moved only in whole texels so that shadow
// edges stand still while the camera turns and moves.

#include "engine/math/Math.h"

namespace engine {

struct CameraSetup;

struct ShadowFitSettings {
    float distance = 50.0f;     // metres from the camera that get shadows
    float casterReach = 60.0f;  // metres toward the sun that casters may stand beyond the view
    int mapSize = 1024;         // texels on a side
};

struct ShadowFit {
    Mat4 viewProjection{1.0f};  // world to the map's clip space
    float texelMetres = 0.0f;   // world size of one texel
};

// `camera` must have its matrices filled (aimAt); `sunTravel` is a unit vector.
ShadowFit fitShadow(const CameraSetup& camera, float aspect, const Vec3& sunTravel,
                    const ShadowFitSettings& settings);

}  // namespace engine
