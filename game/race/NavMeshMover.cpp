/*
 * Each frame the mover first moves its route target on, then measures the speed from the distance
 * covered, and last casts the obstacle ray. Control of the horse passes between the agent and the
 * rigid body: Jump disables the agent and makes the body dynamic, then reverses both once the clip
 * length has passed. Frame work carries on during a jump, so curPoint can change in the air, and
 * Jump sends the agent to the point that is current when it ends.
 */
#include "game/race/NavMeshMover.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/race/JumpClip.h"

namespace game {

void NavMeshMover::describe(engine::Fields<NavMeshMover>& f) {
    f.field("idInRace", &NavMeshMover::idInRace)
        .field("Points", &NavMeshMover::Points)
        .field("maxSpeed", &NavMeshMover::maxSpeed);
}

namespace {
constexpr float kNextPointDistance = 30.0f;
constexpr float kLookAhead = 5.0f;
constexpr float kJumpLift = 60000.0f;
constexpr float kJumpPush = 10000.0f;
}  // namespace

void NavMeshMover::onCreated() {
    transform_ = &transform();
    agent = object().find<engine::NavAgent>();
    anim = object().find<engine::AnimationController>();
    rigidbody = object().find<engine::RigidBody>();
}

void NavMeshMover::onBeforeFirstFrame() {
    if (!Points.empty() && Points[0]) {
        curPoint = Points[0];
        if (agent) agent->setDestination(curPoint->position());
    }
    currentSpeed = maxSpeed;
    if (agent) {
        agent->speed = maxSpeed;
        agent->autoTraverseOffMeshLinks = false;
    }
    FindJumpDuration();
    previousPosition = transform_->position();
}

void NavMeshMover::FindJumpDuration() {
    jumpDuration = jumpClipLength(anim);
}

void NavMeshMover::onFrame() {
    const engine::Vec3 position = transform_->position();
    // The next point is chosen 30 units early, and at most one point is passed per frame.
    if (curPoint && glm::distance(curPoint->position(), position) < kNextPointDistance) {
        SetNextPoint();
    }
    const float dt = world().clock().deltaTime();
    // A paused frame covers no time; the measured speed then keeps its last value.
    if (dt > 0.0f) curSpeed = glm::distance(position, previousPosition) / dt;
    previousPosition = position;
    // Covering 0.2 units in a 0.02 s frame gives a speed of 10, and the animation receives 15.
    if (anim) anim->setFloat("Speed", curSpeed * 1.5f);

    auto* physics = world().service<engine::PhysicsWorld>();
    // isCanJump stays false until the running Jump ends, so the ray cannot start a second one
    // meanwhile.
    if (!physics || !isCanJump) return;
    const auto obstacles = engine::layerMask(world(), {"Obstacle"});
    // Triggers count as hits because loose obstacle pieces are triggers until something knocks
    // them.
    if (physics->rayCast(position + engine::axes::up, transform_->forward(), kLookAhead, obstacles,
                         engine::TriggerHits::Include)) {
        startRoutine(Jump());
    }
}

void NavMeshMover::SetNextPoint() {
    if (Points.empty()) return;
    ++curPointId;
    // With four points the index goes 3, 4 and back to 0, which closes the loop.
    if (curPointId >= static_cast<int32_t>(Points.size())) curPointId = 0;
    curPoint = Points[static_cast<size_t>(curPointId)];
    // While the agent is off the mesh only curPoint changes; Jump sends the destination when it
    // hands control back.
    if (agent && agent->isOnMesh() && curPoint) agent->setDestination(curPoint->position());
}

engine::Routine NavMeshMover::Jump() {
    isCanJump = false;
    if (anim) anim->setTrigger("Jump");
    if (agent) agent->setEnabled(false);
    if (rigidbody) {
        // The body becomes dynamic before it gets its velocity and lift, since forces do not move
        // a kinematic body.
        rigidbody->setKinematic(false);
        rigidbody->setVelocity(transform_->forward() * currentSpeed);
        rigidbody->setUseGravity(true);
        rigidbody->addForce(engine::axes::up * kJumpLift);
    }
    co_await engine::waitSeconds(jumpDuration / 3.0f);
    // The push grows with speed: it equals kJumpPush at a speed of 8 and twice that at 16. For a
    // 1.5 s clip it comes after 0.5 s, and landing 1 s later.
    if (rigidbody) rigidbody->addForce(transform_->forward() * kJumpPush * currentSpeed / 8.0f);
    co_await engine::waitSeconds(2.0f * jumpDuration / 3.0f);
    if (agent) {
        agent->setEnabled(true);
        if (curPoint) agent->setDestination(curPoint->position());
    }
    if (rigidbody) {
        rigidbody->setKinematic(true);
        rigidbody->setUseGravity(false);
    }
    isCanJump = true;
}

}  // namespace game
