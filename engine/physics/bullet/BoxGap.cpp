#include "engine/physics/bullet/BoxGap.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Half the length of a box's shadow on `axis` (a unit vector).
btScalar shadow(const btMatrix3x3& basis, const btVector3& half, const btVector3& axis) {
    return half.x() * std::abs(basis.getColumn(0).dot(axis)) +
           half.y() * std::abs(basis.getColumn(1).dot(axis)) +
           half.z() * std::abs(basis.getColumn(2).dot(axis));
}

}  // namespace

btScalar boxGap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                const btVector3& halfB) {
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    const btVector3 between = b.getOrigin() - a.getOrigin();
    btScalar widest = -BT_LARGE_FLOAT;
    auto test = [&](const btVector3& axis) {
        const btScalar gap =
            std::abs(between.dot(axis)) - shadow(ra, halfA, axis) - shadow(rb, halfB, axis);
        widest = std::max(widest, gap);
    };
    for (int i = 0; i < 3; ++i) {
        test(ra.getColumn(i));
        test(rb.getColumn(i));
    }
    // Edge against edge; parallel edges give no axis of their own (a face axis covers them).
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const btVector3 axis = ra.getColumn(i).cross(rb.getColumn(j));
            const btScalar length = axis.length();
            if (length > btScalar(1e-4)) test(axis / length);
        }
    }
    return widest;
}

}  // namespace engine::physics_detail
