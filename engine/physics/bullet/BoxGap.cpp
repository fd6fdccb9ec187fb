#include "engine/physics/bullet/BoxGap.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

// The separating axis test in `a`'s frame, where b's axes are the columns of r = Aᵀ·B: every
// shadow is a sum of products with |r|, so the fifteen axes cost a few dozen products in all.
btScalar boxGap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                const btVector3& halfB) {
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    // A hair added to each |r| keeps nearly parallel edges from parting boxes by rounding.
    btScalar absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + btScalar(1e-6);
    }
    btScalar widest = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {  // a's faces
        const btScalar shadowB =
            halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        widest = std::max(widest, std::abs(t[i]) - halfA[i] - shadowB);
    }
    for (int j = 0; j < 3; ++j) {  // b's faces
        const btScalar shadowA =
            halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        widest = std::max(widest, std::abs(along) - shadowA - halfB[j]);
    }
    // Edge against edge, along a[i] × b[j]; parallel edges give no axis of their own (a face
    // axis covers them). The axis is not a unit one: its length is the sine between the edges.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
            if (length < btScalar(1e-4)) continue;
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar shadowA = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar shadowB = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            const btScalar apart = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            widest = std::max(widest, (apart - shadowA - shadowB) / length);
        }
    }
    return widest;
}

}  // namespace engine::physics_detail
