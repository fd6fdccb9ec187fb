#pragma once
// The base of every collider: a shape on a scene object that takes part in physics while the
// component is enabled and its object active.
//
// A collider belongs to the nearest live RigidBody on its object or an ancestor, and moves with
// it as one body; a collider with no body above it is static. A trigger collider never pushes
// anything: it reports, once per entry, each collider that starts to overlap it through the
// trigger-entered moment (see PhysicsWorld.h for who receives it).
//
// Designer fields shared by every collider: isTrigger (bool, default false), center (Vec3,
// the shape's offset in the object's local space, default 0) and reportsToTriggers (bool,
// default true; false makes a solid that only stops bodies, which triggers pass through without
// a report, as an invisible wall or a ground that no trigger asks about: the simulation then
// does no overlap work for those pairs). Sizes are in metres before the
// object's scale, which the shape follows. Changes made between physics steps take effect at
// the next step.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { isTrigger_ = trigger; }
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center) { center_ = center; }
    bool reportsToTriggers() const { return reportsToTriggers_; }
    void setReportsToTriggers(bool reports) { reportsToTriggers_ = reports; }

    // The live RigidBody this collider moves with (on its object or the nearest ancestor that
    // has one), or null for a static collider.
    RigidBody* attachedBody() const;

    // The shape to build, as the collider stands now.
    virtual ColliderShape shape() const = 0;

protected:
    // Lists the shared designer fields; each collider type calls it from its describe().
    template <class T>
    static void describeCommon(Fields<T>& fields) {
        fields.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_))
            .field("center", static_cast<Vec3 T::*>(&Collider::center_))
            .field("reportsToTriggers", static_cast<bool T::*>(&Collider::reportsToTriggers_));
    }

    void onEnabled() final;
    void onDisabled() final;

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    bool reportsToTriggers_ = true;
    PhysicsWorld* physics_ = nullptr;  // set while the collider takes part
};

}  // namespace engine
