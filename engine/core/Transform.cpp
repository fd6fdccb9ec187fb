/*
 * Keeps a local pose per object and derives the world pose on demand. Setters only store local
 * values and take a fresh stamp; world() compares the newest stamp up the chain with the cached
 * one and recomputes on a mismatch, refreshing the ancestors' caches by recursion. World-space
 * setters convert into the parent's space and go through the local ones.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform(SceneObject& owner) : owner_(owner) {
    changed();
}

void Transform::changed() {
    stamp_ = owner_.world().nextTransformStamp();
}

uint64_t Transform::chainStamp() const {
    uint64_t newest = stamp_;
    // With own stamp 5, parent 9 and grandparent 7 the result is 9; setting the grandparent next
    // takes a stamp above 9, so this cache goes stale without being visited.
    for (const SceneObject* o = owner_.parent(); o; o = o->parent()) {
        newest = std::max(newest, o->transform().stamp_);
    }
    return newest;
}

const Transform::WorldPose& Transform::world() const {
    const uint64_t stamp = chainStamp();
    if (cache_.stamp == stamp) return cache_;
    // Translation · rotation · scale, written out: the rotation's columns scaled, the position
    // last (moving horses ask for their world pose again every frame).
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (const Transform* up = parent()) {
        const WorldPose& above = up->world();
        cache_.matrix = above.matrix * local;
        // Normalised at each level so rounding errors do not build up down a deep hierarchy.
        cache_.rotation = glm::normalize(above.rotation * localRotation_);
        cache_.scale = above.scale * localScale_;
    } else {
        cache_.matrix = local;
        cache_.rotation = localRotation_;
        cache_.scale = localScale_;
    }
    cache_.stamp = stamp;
    return cache_;
}

Transform* Transform::parent() const {
    SceneObject* parentObject = owner_.parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    owner_.setParent(parent ? &parent->object() : nullptr, keepWorldPose);
}

void Transform::setLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    changed();
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::transformPoint(const Vec3& localPoint) const {
    return Vec3(localToWorld() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& worldPoint) const {
    return Vec3(worldToLocal() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::position() const {
    return Vec3(world().matrix[3]);
}

Quat Transform::rotation() const {
    return world().rotation;
}

Vec3 Transform::lossyScale() const {
    return world().scale;
}

void Transform::setPosition(const Vec3& position) {
    const Transform* up = parent();
    setLocalPosition(up ? up->inverseTransformPoint(position) : position);
}

void Transform::setRotation(const Quat& rotation) {
    const Transform* up = parent();
    // World rotation is parent times local, so the parent's is undone from the left: under a
    // parent turned 90 degrees, a wanted 120 about the same axis gives a local 30.
    setLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

void Transform::setPositionAndRotation(const Vec3& position, const Quat& rotation) {
    setPosition(position);
    setRotation(rotation);
}

}  // namespace engine
