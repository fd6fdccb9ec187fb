/*
 * Gives the collider's shape as a box of the stored size, and describes that size after the common
 * fields.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape box;
    box.kind = ColliderShape::Kind::Box;
    box.size = size_;
    return box;
}

void BoxCollider::describe(Fields<BoxCollider>& fields) {
    describeCommon(fields);
    fields.field("size", &BoxCollider::size_);
}

}  // namespace engine
