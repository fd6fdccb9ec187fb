/*
 * Gives the physics world the triangles of the MeshShape on the same object, shared and not
 * copied; without one, the mesh stays null.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"

namespace engine {

ColliderShape MeshCollider::shape() const {
    ColliderShape triangles;
    triangles.kind = ColliderShape::Kind::Mesh;
    if (const auto* source = object().find<MeshShape>()) triangles.mesh = source->mesh;
    return triangles;
}

void MeshCollider::describe(Fields<MeshCollider>& fields) {
    describeCommon(fields);
}

}  // namespace engine
