#pragma once
// Moves its object over the navigation mesh toward a destination, usually added at run time
// (object.add<NavAgent>()). Needs the world's Navigation service.
//
// While enabled, the agent sets its object's world position to its place on the mesh surface
// (never off the mesh) and turns the object's yaw toward its direction of motion; pitch and roll
// are left as they are. It keeps clear of other agents. The fields may change every frame; they
// are read at each advance; a value out of range is logged (once per agent) and replaced by a
// safe one.
//
// Disabled, it leaves its object alone. Enabled again, it starts from the nearest mesh point to
// where the object stands then, within Navigation::kPlaceReach, with the velocity it had when
// disabled, and goes on toward the same destination: the way a horse lands after a jump and
// runs on. Placing happens at the next advance after enabling (step 6 of that frame). With no
// mesh point that near, the agent is not placed and says so (noMeshPointNear); what then
// happens to the object is its owner's choice, usually a warp back onto the mesh.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

class Navigation;

class NavAgent : public Component {
public:
    // Defaults suit a galloping horse about 1 m in half-width.
    float speed = 14.0f;          // top speed, metres per second; 0 stops the agent
    float acceleration = 8.0f;    // most change of velocity, metres per second per second
    float turningSpeed = 180.0f;  // most change of yaw, degrees per second
    float radius = 1.0f;          // metres kept clear of other agents' bodies
    // Whether the agent crosses off-mesh links by itself. The meshes built here have no links,
    // so this only records the choice.
    bool autoTraverseOffMeshLinks = true;
    // An agent normally slows down as it arrives. One that is sent a point just ahead of it
    // every frame (a horse under a rider's control) keeps its speed instead.
    bool brakesBeforeDestination = true;

    static void describe(Fields<NavAgent>& f);

    // Heads for the nearest mesh point to `point` (within 4 m across, 8 m up or down: a route
    // point may be marked at head height). Returns false, logging it once until a destination
    // is accepted again, when the point is not near the mesh; the previous destination then
    // stays. A disabled agent, or one not placed yet, keeps the point for when it is.
    bool setDestination(const Vec3& point);
    // The point last given to setDestination and accepted; meaningful when hasDestination().
    const Vec3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Metres per second over the mesh; zero while not on the mesh.
    Vec3 velocity() const { return velocity_; }
    // Enabled, placed and standing on the mesh.
    bool isOnMesh() const;
    // Enabled, but when it was last placed no mesh point was within Navigation::kPlaceReach of
    // its object: it stays off the mesh, leaving the object where it is, until it is warped or
    // enabled again.
    bool noMeshPointNear() const;
    // Moves the object to `point`; an enabled agent is placed again from there at the next
    // advance, at rest, and goes on toward its destination.
    void warp(const Vec3& point);
    // Crossing a link between separate parts of the mesh. The meshes built here have none.
    bool isOnOffMeshLink() const;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class Navigation;

    // Off: placing was given up (no mesh point near, or the crowd refused the agent).
    enum class Placement { Waiting, Placed, Off };

    Navigation* navigation_ = nullptr;  // while enrolled
    int slot_ = -1;                     // its index in the crowd while placed
    Placement placement_ = Placement::Waiting;
    Vec3 destination_{0.0f};
    bool hasDestination_ = false;
    Vec3 velocity_{0.0f};
    Vec3 carriedVelocity_{0.0f};    // taken along into the next placement
    bool noMeshPointNear_ = false;  // why it is Off
    bool warnedNoService_ = false;
    bool warnedDestination_ = false;
    bool warnedFields_ = false;
};

}  // namespace engine
