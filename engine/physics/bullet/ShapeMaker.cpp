/*
 * Turns a collider's description and its object's scale into a Bullet shape ready to collide, or
 * into a sentence saying why it cannot be. The signs of the scale are dropped first; then one
 * builder for each kind works out the scaled dimensions, refuses unusable ones and hands back the
 * shape. A mesh keeps its triangles unscaled instead, with a tree over them and a scaling wrapper
 * on top.
 */
#include "engine/physics/bullet/ShapeMaker.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/Convert.h"

namespace engine::physics_detail {

namespace {

// Infinity would pass a plain comparison with 0, hence the finite test; NaN fails both.
bool positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

ShapeResult refused(std::string problem) {
    return {nullptr, std::move(problem)};
}

// For shapes that point into nothing else: the mesh, triangles and tree stay null.
ShapeResult wrap(std::unique_ptr<btCollisionShape> shape) {
    auto built = std::make_unique<BuiltShape>();
    built->shape = std::move(shape);
    return {std::move(built), {}};
}

ShapeResult makeBox(const Vec3& size, const Vec3& scale) {
    const Vec3 extents = size * scale;
    if (!positive(extents.x) || !positive(extents.y) || !positive(extents.z)) {
        return refused("a box needs every edge above 0 (size times the object's scale)");
    }
    // Bullet takes half extents: an edge of 2 at scale 3 is 6 long and is passed as 3.
    return wrap(std::make_unique<btBoxShape>(toBullet(extents * 0.5f)));
}

ShapeResult makeSphere(float radius, const Vec3& scale) {
    // A sphere cannot stretch, so the largest factor wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    const float scaled = radius * std::max({scale.x, scale.y, scale.z});
    if (!positive(scaled)) return refused("a sphere needs a radius above 0");
    return wrap(std::make_unique<btSphereShape>(scaled));
}

ShapeResult makeCapsule(float radius, float height, const Vec3& scale) {
    const float scaledRadius = radius * std::max(scale.x, scale.z);
    const float scaledHeight = height * scale.y;
    if (!positive(scaledRadius)) return refused("a capsule needs a radius above 0");
    if (!std::isfinite(scaledHeight) || scaledHeight < 0.0f) {
        return refused("a capsule needs a height of 0 or more");
    }
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(0.0f, scaledHeight - 2.0f * scaledRadius);
    return wrap(std::make_unique<btCapsuleShape>(scaledRadius, straight));
}

// Empty text means the mesh is usable. The null test comes first because the later messages read
// the mesh's name.
std::string meshProblem(const Mesh* mesh) {
    if (!mesh) return "a mesh collider needs a MeshShape with a mesh on its object";
    if (mesh->indices.empty()) return "mesh '" + mesh->name + "' has no triangles";
    if (mesh->indices.size() % 3 != 0) {
        return "mesh '" + mesh->name + "' has an index count that is not a multiple of 3";
    }
    // Bullet reads positions by index without a check of its own: with 4 positions, index 3 is the
    // last allowed.
    const size_t count = mesh->positions.size();
    const bool inRange = std::all_of(mesh->indices.begin(), mesh->indices.end(),
                                     [count](uint32_t index) { return index < count; });
    if (!inRange) return "mesh '" + mesh->name + "' has an index past its positions";
    return {};
}

ShapeResult makeMesh(const std::shared_ptr<const Mesh>& mesh, const Vec3& scale) {
    if (std::string problem = meshProblem(mesh.get()); !problem.empty()) {
        return refused(std::move(problem));
    }
    // Bullet's scaled mesh shape divides by these factors when it searches the tree, so none may
    // be 0.
    if (!positive(scale.x) || !positive(scale.y) || !positive(scale.z)) {
        return refused("a mesh collider needs every scale factor above 0");
    }
    // The positions are handed over as bare btScalars, so a Bullet built with doubles must not
    // compile here.
    static_assert(sizeof(Vec3) == 3 * sizeof(btScalar));
    auto built = std::make_unique<BuiltShape>();
    // Shared ownership keeps the index and position arrays alive as long as the shape that reads
    // them.
    built->mesh = mesh;
    // Bullet reads the triangles in place and never writes them.
    built->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->triangleCount()),
        reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
        static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(mesh->positions.size()),
        reinterpret_cast<btScalar*>(const_cast<Vec3*>(mesh->positions.data())),
        static_cast<int>(sizeof(Vec3)));
    // Built in the mesh's own space, with compressed boxes; the scale is applied only by the
    // wrapper.
    built->tree = std::make_unique<btBvhTriangleMeshShape>(built->triangles.get(), true);
    built->shape =
        std::make_unique<btScaledBvhTriangleMeshShape>(built->tree.get(), toBullet(scale));
    return {std::move(built), {}};
}

}  // namespace

ShapeResult makeShape(const ColliderShape& shape, const Vec3& scale) {
    // A mirrored object collides at its plain size: a factor of -2 counts as 2.
    const Vec3 size = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return makeBox(shape.size, size);
        case ColliderShape::Kind::Sphere:
            return makeSphere(shape.radius, size);
        case ColliderShape::Kind::Capsule:
            return makeCapsule(shape.radius, shape.height, size);
        case ColliderShape::Kind::Mesh:
            return makeMesh(shape.mesh, size);
    }
    // Reached only by a kind outside the cases above; without a default, compilers can warn about
    // an unhandled one.
    return refused("unknown collider shape");
}

}  // namespace engine::physics_detail
