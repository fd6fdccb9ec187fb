#pragma once
// The shape a collider stands for, in its object's local space and before the object's scale:
// what the physics world builds a collision shape from. Plain data, so that colliders never see
// the physics library.

#include <memory>

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    Vec3 size{1.0f};      // box: full edge lengths, metres
    float radius = 0.5f;  // sphere and capsule, metres
    float height = 2.0f;  // capsule: full length along local Y, both caps included, metres
    std::shared_ptr<const Mesh> mesh;  // mesh: the triangles; empty when there are none

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
