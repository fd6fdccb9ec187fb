#pragma once
// The physics of the world's scene objects, on a rigid-body simulation: gravity (0, -9.81, 0)
// m/s², rigid bodies, colliders, trigger reports and ray casts.
//
// Make one after the World, before or after the first scene: it registers as the world's
// PhysicsWorld service and as a frame system, and adopts the colliders and bodies already live.
// Keep it until no collider or body will be enabled again (after World::quit, or with the
// world): the world has no way to forget a service, so a collider enabled later would find a
// physics world that is gone. Colliders and bodies that are live when it ends simply stop
// taking part.
//
// Each fixed step (physicsStep, 0.02 s of game time) is one simulation step, without
// interpolation or substeps:
//   1. colliders and bodies that joined, left or changed are brought up to date; static
//      colliders take their poses from their objects' transforms, and kinematic bodies move
//      towards theirs: each step of a frame covers an equal share of what is left of the way,
//      so a frame of several steps moves the body, and pushes what it meets, at its own speed;
//   2. the simulation advances one step;
//   3. dynamic bodies write their poses back to their objects' transforms;
//   4. trigger-entered reports are delivered.
// A report goes to every component of the collider's own object and, when the collider belongs
// to a body on an ancestor, to every component of the body's object, each once per entry, with
// the other collider as argument; both colliders' sides are told. Reports happen when two
// colliders begin to overlap and at least one of them is a trigger, for every pairing but
// static with static; not again while the overlap lasts, and again after they part and meet.
// Colliders of one body never report each other. As for every moment, a component hears
// reports only once it has had its before-first-frame moment. Report handlers may add, enable,
// disable or destroy anything; what they change takes effect at the next step.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/RayHit.h"

namespace engine {

class Collider;
class RigidBody;
class World;

namespace physics_detail {
class Parts;
class Simulation;
class TriggerTracker;
struct PairEntry;
}  // namespace physics_detail

class PhysicsWorld final : public FrameSystem {
public:
    static constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
    // Rays longer than this many metres are cut to it.
    static constexpr float kMaxRayDistance = 100000.0f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(float stepSeconds) override;

    // The nearest collider hit by the ray from `origin` along `direction` (any length but 0)
    // within `maxDistance` metres whose object's layer is in `layerMask` (see LayerMask.h),
    // skipping triggers unless asked. Colliders stand where the last step left them, unless
    // something joined or left since: then everything is brought up to date first, as before a
    // step. A zero or non-finite direction, or a distance that is not above 0, is logged as an
    // error and finds nothing.
    std::optional<RayHit> rayCast(Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask, TriggerHits triggers = TriggerHits::Ignore);

    // How many objects the simulation holds: one per body, one per static collider and one per
    // trigger or mesh collider of a body. For checks that nothing is left behind.
    size_t simulatedObjectCount() const;

private:
    friend class Collider;
    friend class RigidBody;

    void join(Collider& collider);
    void leave(Collider& collider);
    void join(RigidBody& body);
    void leave(RigidBody& body);
    void adoptLiveComponents();
    void deliver(const std::vector<physics_detail::PairEntry>& entries);

    World& world_;
    std::unique_ptr<physics_detail::Simulation> simulation_;
    std::unique_ptr<physics_detail::Parts> parts_;
    std::unique_ptr<physics_detail::TriggerTracker> triggers_;
    bool stepping_ = false;
    // What the parts' listeners were last found for: a component joining or leaving changes the
    // hierarchy's version, and one found not to handle reports sets the flag.
    uint64_t listenersFoundAt_ = ~uint64_t{0};
    bool listenerWentQuiet_ = false;
};

}  // namespace engine
