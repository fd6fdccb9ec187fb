#pragma once
// Makes its object, with every collider on it and on descendants that have no nearer body, one
// body that moves.
//
// Kinematic: the object's transform drives the body (read before each physics step); it pushes
// dynamic bodies and meets triggers but feels no force. Dynamic: the simulation drives it and
// writes its pose back to the object's transform after each step. A body may switch between the
// two at any time; it keeps its pose, and on becoming dynamic starts from the velocity set with
// setVelocity (zero if none was set since it last became kinematic).
//
// Designer fields: mass (kg, default 1, must be above 0: anything else is logged as an error
// and taken as 1), isKinematic (default false), useGravity (default true), freezeRotation
// (default false; the body never turns, as a jumping horse must not tumble) and drag (linear,
// per second, default 0: with no other force the velocity falls as exp(-drag × t); below 0 is an
// error, taken as 0). Setting changes take effect at the next physics step. Turning always
// slows a little (5 % a second) so that knocked pieces settle.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
class Parts;
}

class RigidBody final : public Component {
public:
    float mass() const { return mass_; }
    void setMass(float kilograms) { mass_ = kilograms; }
    bool isKinematic() const { return isKinematic_; }
    // Switching to kinematic drops the velocity: a kinematic body moves only as its transform
    // is moved.
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool gravity) { useGravity_ = gravity; }
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze) { freezeRotation_ = freeze; }
    float drag() const { return drag_; }
    void setDrag(float perSecond) { drag_ = perSecond; }

    // Metres per second, world space: for a dynamic body its velocity after the last step (or
    // the one set since); for a kinematic one the velocity it will start from as dynamic.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(const Vec3& metresPerSecond);
    // Newtons, world space, through the body's origin, acting during the next physics step
    // only: the velocity changes by force × step ÷ mass. Forces added several times before a
    // step add up. Ignored for a body that is still kinematic at that step.
    void addForce(const Vec3& newtons) { pendingForce_ += newtons; }

    static void describe(Fields<RigidBody>& fields);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::Parts;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    Vec3 velocity_{0.0f};
    bool velocitySet_ = false;  // setVelocity was called since the last step
    Vec3 pendingForce_{0.0f};
    PhysicsWorld* physics_ = nullptr;  // set while the body takes part
};

}  // namespace engine
