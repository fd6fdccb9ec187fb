/*
 * Hands the physics world the sphere's radius before any scale, and lists it after the shared
 * designer fields.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape sphere;
    sphere.kind = ColliderShape::Kind::Sphere;
    sphere.radius = radius_;
    return sphere;
}

void SphereCollider::describe(Fields<SphereCollider>& fields) {
    describeCommon(fields);
    fields.field("radius", &SphereCollider::radius_);
}

}  // namespace engine
