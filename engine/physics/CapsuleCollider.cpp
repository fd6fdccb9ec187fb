/*
 * Hands the physics world the capsule's radius and full height, before any scale, and lists both
 * as designer fields after the shared ones.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape capsule;
    capsule.kind = ColliderShape::Kind::Capsule;
    capsule.radius = radius_;
    capsule.height = height_;
    return capsule;
}

void CapsuleCollider::describe(Fields<CapsuleCollider>& fields) {
    describeCommon(fields);
    fields.field("radius", &CapsuleCollider::radius_).field("height", &CapsuleCollider::height_);
}

}  // namespace engine
