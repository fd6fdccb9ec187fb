#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* parentObject = owner_.parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    owner_.setParent(parent ? &parent->object() : nullptr, keepWorldPose);
}

void Transform::setLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* up = parent();
    return up ? up->localToWorld() * local : local;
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
    const Transform* up = parent();
    return up ? up->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* up = parent();
    return up ? glm::normalize(up->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? up->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& position) {
    const Transform* up = parent();
    localPosition_ = up ? up->inverseTransformPoint(position) : position;
}

void Transform::setRotation(const Quat& rotation) {
    const Transform* up = parent();
    setLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

void Transform::setPositionAndRotation(const Vec3& position, const Quat& rotation) {
    setPosition(position);
    setRotation(rotation);
}

}  // namespace engine
