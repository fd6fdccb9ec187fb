#pragma once
// Where a scene object is: a position, orientation and scale relative to its parent, and the
// same in world space, derived through the hierarchy and kept until something up the chain
// changes. Axis and angle conventions are those of engine/math/Math.h.

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    // The parent's transform, or null at the root of the hierarchy.
    Transform* parent() const;
    // Moves under `parent` (null: to the root). With keepWorldPose the object stays where it is
    // in the world and its local values change; without it the local values are kept.
    void setParent(Transform* parent, bool keepWorldPose = true);

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& position) {
        localPosition_ = position;
        changed();
    }
    void setLocalRotation(const Quat& rotation);
    void setLocalScale(const Vec3& scale) {
        localScale_ = scale;
        changed();
    }
    Vec3 localEulerAngles() const { return eulerFromRotation(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(rotationFromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    // The product of the scales up the hierarchy (exact when no parent is rotated and scaled
    // unevenly at once).
    Vec3 lossyScale() const;
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);
    Vec3 eulerAngles() const { return eulerFromRotation(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(rotationFromEuler(degrees)); }
    void setPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 forward() const { return rotation() * axes::forward; }
    Vec3 right() const { return rotation() * axes::right; }
    Vec3 up() const { return rotation() * axes::up; }

    // Turns by Euler angles in degrees about the object's own axes.
    void rotate(const Vec3& degrees) {
        setLocalRotation(localRotation_ * rotationFromEuler(degrees));
    }
    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }

    Mat4 localToWorld() const { return world().matrix; }
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& localPoint) const;
    Vec3 inverseTransformPoint(const Vec3& worldPoint) const;
    Vec3 transformDirection(const Vec3& localDirection) const {
        return rotation() * localDirection;
    }

    // Marks the pose as changed, for this transform and everything below it (re-parenting).
    void changed();
    // Grows whenever the world pose may have changed (this transform or one up the chain was
    // set, or the object moved to another parent); while it stays the same, so does the pose.
    uint64_t chainStamp() const;

private:
    // The world pose, valid while no transform up the chain has changed since: every change
    // takes a fresh stamp from the world's counter, so a newer stamp anywhere up the chain
    // means the cache is old.
    struct WorldPose {
        uint64_t stamp = 0;
        Mat4 matrix{1.0f};
        Quat rotation = kIdentityRotation;
        Vec3 scale{1.0f};
    };
    const WorldPose& world() const;

    SceneObject& owner_;
    uint64_t stamp_ = 0;
    mutable WorldPose cache_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};
};

}  // namespace engine
