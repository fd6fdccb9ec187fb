#pragma once
// The camera, sun and air a frame is drawn with, chosen from a world's contents, with defaults
// for what a scene leaves out. Plain data and maths: tests check it without a window.

#include <optional>

#include "engine/math/Math.h"
#include "engine/render/CameraLens.h"

namespace engine {

struct SceneContents;
class World;

struct CameraSetup {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    LensSettings lens;
    // Filled by aimAt(): world to view, view to clip, and both.
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};

    // Fills the matrices for a screen of this width / height.
    void aimAt(float aspect);
};

struct SunSetup {
    Vec3 travel{0.0f, -1.0f, 0.0f};  // unit direction the light travels in
    Vec3 light{1.0f};                // colour × intensity
    bool shadows = true;
};

struct AirSetup {
    Vec3 skyTop{0.33f, 0.55f, 0.86f};
    Vec3 skyHorizon{0.74f, 0.85f, 0.95f};
    Vec3 ambient{0.42f, 0.45f, 0.52f};
    Vec3 fogColor{0.74f, 0.85f, 0.95f};
    float fogStart = 120.0f;
    float fogEnd = 450.0f;
};

// The object tagged "MainCamera" (its lens or the default), else the first live lens; nothing
// when the world has neither.
std::optional<CameraSetup> chooseCamera(const World& world, const SceneContents& contents);
SunSetup chooseSun(const SceneContents& contents);
AirSetup chooseAir(const SceneContents& contents);

}  // namespace engine
