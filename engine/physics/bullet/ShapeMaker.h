#pragma once
// Builds the Bullet shape for a collider's shape at a given scale. Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "engine/physics/ColliderShape.h"

namespace engine::physics_detail {

// A Bullet shape with everything it points into.
struct BuiltShape {
    std::shared_ptr<const Mesh> mesh;  // the triangle data the mesh interface reads
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    std::unique_ptr<btCollisionShape> shape;  // the one to collide: may wrap `tree`
};

struct ShapeResult {
    std::unique_ptr<BuiltShape> built;  // null when the shape cannot be built
    std::string problem;                // why not, for the log
};

// `scale` is the object's scale (each factor taken as its size).
ShapeResult makeShape(const ColliderShape& shape, const Vec3& scale);

}  // namespace engine::physics_detail
