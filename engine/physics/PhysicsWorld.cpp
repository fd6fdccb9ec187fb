/*
 * Runs the engine's colliders and bodies in a Bullet simulation. Components enter and go through
 * join() and leave(), which pass them to parts_ and keep their physics_ pointers in line.
 * physicsStep() syncs those parts, steps Bullet, writes the outcome back, and only then tells
 * components about new trigger overlaps. rayCast() queries the same simulation, syncing first when
 * something has changed. Handlers may destroy objects or alter the scene, so reports hold weak
 * references, and stepping_ refuses a step from inside one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Parts.h"
#include "engine/physics/bullet/RayQuery.h"
#include "engine/physics/bullet/Simulation.h"
#include "engine/physics/bullet/TriggerTracker.h"

namespace engine {

using physics_detail::PairEntry;

namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One side of an entry, held weakly: a handler of an earlier report may destroy anything.
struct ReportSide {
    Weak<Collider> collider;
    Weak<SceneObject> bodyObject;  // the object of the body the collider moves with, if any
};

// Without a body the second part is null, and just the collider's own object is told.
ReportSide sideOf(const physics_detail::ColliderPart& part) {
    return {part.collider, part.body ? part.body->object : nullptr};
}

// The components told about an entry on one side, taken before any of them is told.
std::vector<Weak<Component>> recipients(const Collider& collider, SceneObject* bodyObject) {
    std::vector<Weak<Component>> told;
    for (const auto& component : collider.object().components()) told.emplace_back(component.get());
    // A body on the collider's own object adds nobody, or its components would be told twice. A
    // collider object with 2 components under a body object with 3 gives 5 recipients.
    if (bodyObject && bodyObject != &collider.object()) {
        for (const auto& component : bodyObject->components()) told.emplace_back(component.get());
    }
    return told;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      simulation_(std::make_unique<physics_detail::Simulation>()),
      parts_(std::make_unique<physics_detail::Parts>(*simulation_, world.log())),
      triggers_(std::make_unique<physics_detail::TriggerTracker>()) {
    world_.provide<PhysicsWorld>(*this);
    world_.addSystem(*this);
    // Components that were live before this physics world existed are taken in here.
    adoptLiveComponents();
}

PhysicsWorld::~PhysicsWorld() {
    world_.removeSystem(*this);
    world_.withdraw(*this);
    // The pointers are cleared while parts_ can still list their owners. parts_ was built on the
    // simulation, so it is destroyed first.
    for (Collider* collider : parts_->colliders()) collider->physics_ = nullptr;
    for (RigidBody* body : parts_->bodies()) body->physics_ = nullptr;
    parts_.reset();
}

void PhysicsWorld::adoptLiveComponents() {
    world_.forEachRoot([this](SceneObject& root) {
        // Bodies come first, so a live body above a collider has been offered to parts_ by the
        // time the collider joins.
        for (RigidBody* body : root.findInDescendants<RigidBody>()) {
            if (body->isActiveAndEnabled()) join(*body);
        }
        for (Collider* collider : root.findInDescendants<Collider>()) {
            if (collider->isActiveAndEnabled()) join(*collider);
        }
    });
}

void PhysicsWorld::join(Collider& collider) {
    parts_->join(collider);
    collider.physics_ = this;
}

void PhysicsWorld::leave(Collider& collider) {
    parts_->leave(collider);
    collider.physics_ = nullptr;
}

void PhysicsWorld::join(RigidBody& body) {
    // A refused body keeps physics_ as it was.
    if (parts_->join(body)) body.physics_ = this;
}

void PhysicsWorld::leave(RigidBody& body) {
    parts_->leave(body);
    body.physics_ = nullptr;
}

size_t PhysicsWorld::simulatedObjectCount() const {
    return static_cast<size_t>(simulation_->world().getNumCollisionObjects());
}

// --- the step ----------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float stepSeconds) {
    assert(!stepping_ && "physicsStep called from a trigger report");
    // With asserts off, a nested call does nothing. The negated comparison turns away NaN as well
    // as 0 and negative steps.
    if (stepping_ || !(stepSeconds > 0.0f)) return;
    stepping_ = true;
    const bool relisten = listenerWentQuiet_ || world_.hierarchyVersion() != listenersFoundAt_;
    // This step's share of what is left of the frame, for the kinematic bodies' moves.
    const float share = 1.0f / static_cast<float>(1 + world_.clock().physicsStepsLeftThisFrame());
    // With two more steps to come the share is 1/3, then 1/2, then 1, so a 6 m move is made as 2 m
    // each time.
    parts_->sync(relisten, share);
    // Both are reset before the handlers run, so a hierarchy change they make, or a listener that
    // goes quiet, is picked up by the next step.
    listenersFoundAt_ = world_.hierarchyVersion();
    listenerWentQuiet_ = false;
    parts_->beginStep();
    simulation_->step(stepSeconds);
    parts_->stopFastBodiesAtWalls();
    parts_->writeBack();
    deliver(triggers_->update(simulation_->dispatcher()));
    stepping_ = false;
}

void PhysicsWorld::deliver(const std::vector<PairEntry>& entries) {
    // Everything a report needs is read before the first handler runs.
    std::vector<std::pair<ReportSide, ReportSide>> reports;
    reports.reserve(entries.size());
    for (const PairEntry& entry : entries) {
        reports.emplace_back(sideOf(*entry.first), sideOf(*entry.second));
    }
    auto tell = [this](const ReportSide& side, const ReportSide& other) {
        Collider* self = side.collider.get();
        // An earlier handler may have destroyed either collider; then nobody on this side is told.
        if (!self || !other.collider) return;
        for (const Weak<Component>& component : recipients(*self, side.bodyObject.get())) {
            Collider* otherCollider = other.collider.get();
            // Checked anew for each component, because the handler before it may have destroyed
            // this one or the other collider.
            if (!component || !otherCollider || !component->handlesTriggerReports()) continue;
            world_.deliverTriggerEntered(*component, *otherCollider);
            if (component && !component->handlesTriggerReports()) listenerWentQuiet_ = true;
        }
    };
    for (const auto& [first, second] : reports) {
        tell(first, second);
        tell(second, first);
    }
}

// --- ray casts ---------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::rayCast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, TriggerHits triggers) {
    if (!finite(origin) || !finite(direction) || glm::length(direction) == 0.0f) {
        world_.log().error(
            "ray cast: the origin must be finite and the direction finite and not 0");
        return std::nullopt;
    }
    // NaN fails this test too; an infinite distance passes and is cut to kMaxRayDistance below.
    if (!(maxDistance > 0.0f)) {
        world_.log().error("ray cast: the distance must be above 0, not " +
                           std::to_string(maxDistance));
        return std::nullopt;
    }
    // What joined since the last step is placed first, so that it can be hit.
    if (parts_->changed()) parts_->sync(false);
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const Vec3 end = origin + glm::normalize(direction) * distance;
    physics_detail::RayQuery query(layerMask, triggers == TriggerHits::Include);
    const btVector3 from = physics_detail::toBullet(origin);
    const btVector3 to = physics_detail::toBullet(end);
    simulation_->world().rayTest(from, to, query);
    if (!query.part()) return std::nullopt;
    // The fraction is of the capped ray: 0.2 of a 50 m ray puts the hit 10 m from the origin.
    const float fraction = query.m_closestHitFraction;
    RayHit hit;
    hit.point = origin + (end - origin) * fraction;
    hit.normal = glm::normalize(physics_detail::toEngine(query.normal()));
    hit.distance = fraction * distance;
    hit.collider = query.part()->collider;
    return hit;
}

}  // namespace engine
