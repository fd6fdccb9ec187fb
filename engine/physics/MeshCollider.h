#pragma once
// A collider made of the triangles of the MeshShape on the same object (the ground, the track's
// borders). Designer fields: isTrigger and center. The MeshShape may be disabled: it is then
// not drawn, and the collider is an invisible wall.
//
// For static colliders and kinematic bodies only: on a dynamic body it takes no part while the
// body is dynamic, with a logged error. A triangle surface has no inside, so a mesh cannot be a
// trigger: a trigger mesh collider is refused with a logged error (use boxes). Without a
// MeshShape, or with a mesh that has no valid triangles, it is refused the same way.

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    ColliderShape shape() const override;

    static void describe(Fields<MeshCollider>& fields);
};

}  // namespace engine
