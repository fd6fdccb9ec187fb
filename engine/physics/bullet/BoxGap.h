#pragma once
// How far apart two boxes are along the axis that separates them best, by the separating axis
// test: negative while they overlap. A trigger needs no more than that, where Bullet's box
// against box finds a full set of contact points. Private to the physics module.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// The boxes are given by their poses and half extents. The result is exact for faces apart and
// a lower bound of the distance otherwise, which is all an overlap test with a small slack needs.
btScalar boxGap(const btTransform& a, const btVector3& halfA, const btTransform& b,
                const btVector3& halfB);

}  // namespace engine::physics_detail
