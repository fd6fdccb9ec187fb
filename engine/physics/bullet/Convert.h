/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's, by value and with
 * no change of units or axes.
 */
#pragma once
// Between the engine's glm vocabulary and Bullet's. Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"

namespace engine::physics_detail {

static_assert(sizeof(btScalar) == sizeof(float), "the module expects Bullet in single precision");

inline btVector3 toBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion toBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline btTransform toBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

inline Vec3 toEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quat toEngine(const btQuaternion& q) {
    // Quat takes w first, Bullet takes it last: no rotation is Quat(1, 0, 0, 0) but
    // btQuaternion(0, 0, 0, 1).
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physics_detail
