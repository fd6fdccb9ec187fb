/*
 * Each frame applies the throttle, then the heading, then sends the agent a point ahead, and
 * finally charges stamina for fast riding and looks for a swipe. currentSpeed ties these together:
 * AddSpeed alone changes it, and it sets the agent's speed, the distance to the point ahead, the
 * sound and the stamina cost. Jump takes the horse from the agent and gives it to the rigid body
 * while onFrame keeps running, so isCanJump and the agent's enabled state tell the frame code what
 * to hold back.
 */
#include "game/race/PlayerMover.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/race/JumpClip.h"

namespace game {

namespace {
constexpr float kGallopSoundSpeed = 6.0f;
constexpr float kJumpLift = 55000.0f;
constexpr float kJumpPush = 10000.0f;
}  // namespace

void PlayerMover::onCreated() {
    transform_ = &transform();
    anim = object().find<engine::AnimationController>();
    rigidbody = object().find<engine::RigidBody>();
    // The orientation the scene gave the model; the start point's comes later and is not taken.
    rot = transform_->eulerAngles();
    rotation = rot.y;
    currentAngularSpeed = maxAngularSpeed;
    currentStamina = maxStamina;
}

void PlayerMover::onBeforeFirstFrame() {
    audio = object().find<engine::AudioSource>();
    // Filled again because maxStamina may have been set after onCreated ran.
    currentStamina = maxStamina;
    if (agent) {
        agent->speed = maxSpeed;
        agent->acceleration = maxAcceleration;
        // The horse is sent a point just ahead every frame and must cover the current speed.
        agent->brakesBeforeDestination = false;
    }
    FindJumpDuration();
}

void PlayerMover::FindJumpDuration() {
    jumpDuration = jumpClipLength(anim);
}

void PlayerMover::throttle(float dt) {
    if (x == 0.0f) return;
    // Throttle between -0.1 and 0.1 has no effect. With the default rates, speeding up costs 2
    // stamina per second and braking while moving gives back 4. At zero stamina the forward
    // throttle is ignored.
    if (x > 0.1f && currentStamina > 0.0f) {
        currentStamina -= staminaRate * dt * staminaKoeff;
        AddSpeed(x);
    } else if (x < -0.1f) {
        if (currentSpeed > 0.0f) {
            currentStamina += 2.0f * staminaRate * dt * staminaKoeff;
            AddSpeed(x);
        }
        if (currentStamina > maxStamina) currentStamina = maxStamina;
    }
}

void PlayerMover::gallopSound() {
    // Start and stop each happen once per crossing, and a speed of exactly 6 changes nothing. The
    // flag begins as true, so a horse at rest takes the stop branch on its first frame.
    if (currentSpeed > kGallopSoundSpeed && !isAudioPlaing) {
        world().log().info("startPlay");
        isAudioPlaing = true;
        if (audio) {
            audio->setLoop(true);
            audio->play();
        }
    } else if (currentSpeed < kGallopSoundSpeed && isAudioPlaing) {
        world().log().info("endPlay");
        isAudioPlaing = false;
        if (audio) {
            audio->setLoop(false);
            audio->stop();
        }
    }
    // The recorded pitch is reached at a speed of 15; at 20 it is about 1.33.
    if (audio) audio->setPitch(currentSpeed / 15.0f);
}

void PlayerMover::ridingLoad(float dt) {
    // With a top speed of 20 the limit is 16. Above it the defaults drain 2 stamina per second, on
    // top of the throttle's own cost; at or below it 1 per second comes back until the maximum.
    if (currentSpeed / maxSpeed > koeffStaminaToSpeed) {
        isAlarmSpeed = true;
        currentStamina -= staminaRate * dt * staminaKoeff;
    } else {
        isAlarmSpeed = false;
        if (currentStamina < maxStamina) currentStamina += staminaRate * dt * staminaKoeff * 0.5f;
    }
}

void PlayerMover::onFrame() {
    const float dt = world().clock().deltaTime();
    throttle(dt);
    // Stamina may have gone below zero in throttle just now or in ridingLoad last frame. It
    // returns to 0 and the horse slows, by 2 units per second each second at the default
    // acceleration.
    if (currentStamina < 0.0f) {
        currentStamina = 0.0f;
        AddSpeed(-0.2f);
    }
    const engine::Vec3 position = transform_->position();
    // The point lies a tenth of the speed ahead, 2 units at a speed of 20.
    targetPoint = position + transform_->forward() * currentSpeed / 10.0f;
    if (y != 0.0f) {
        rotation += y * currentAngularSpeed * dt;
        rotation = ClampAngle(rotation);
        rot.y = rotation;
    }
    if (anim) anim->setFloat("Turn", y * 2.0f);
    // The tween is renewed every frame, so the model trails rot slightly, and the point ahead
    // follows the model's real forward direction instead of rot.
    if (auto* tweens = world().service<engine::Tweens>()) {
        tweens->rotateTo(*transform_, rot, 0.1f, engine::RotateMode::Shortest);
    }
    if (agent) agent->speed = currentSpeed;
    // Every frame: the most detailed level, so a normal run's log is not flooded.
    world().log().trace(std::to_string(currentSpeed));
    gallopSound();
    // Below a speed of about 1 the point is too near to steer by: the agent is held in place, and
    // riding load and swipes are skipped.
    if (glm::distance(position, targetPoint) < 0.1f) {
        if (agent) agent->setDestination(position);
        return;
    }
    // Jump disables the agent, so no destination is sent while physics moves the horse.
    if (agent && agent->enabled()) agent->setDestination(targetPoint);
    ridingLoad(dt);
    TouchChecker();
}

void PlayerMover::AddSpeed(float a) {
    const float dt = world().clock().deltaTime();
    currentSpeed += maxAcceleration * a * dt;
    const float ratio = currentSpeed / maxSpeed;
    // Turning gets slower with speed: with a maximum of 60 it falls from 78 at rest to 18 at top
    // speed. The agent's acceleration does the opposite, rising from half to one and a half times
    // the maximum.
    currentAngularSpeed = maxAngularSpeed * 1.3f - maxAngularSpeed * ratio;
    if (agent) agent->acceleration = maxAcceleration * 0.5f + maxAcceleration * ratio;
    if (currentSpeed > maxSpeed) currentSpeed = maxSpeed;
    if (anim) anim->setFloat("Speed", currentSpeed);
}

void PlayerMover::faceYaw(float yaw) {
    // Both stored headings change too; otherwise the next onFrame would tween the horse back to
    // the old one.
    rotation = yaw;
    rot.y = yaw;
    transform_->setEulerAngles(rot);
    // The newest tween wins: this one outdoes the turn this frame's step 6 started.
    if (auto* tweens = world().service<engine::Tweens>()) {
        tweens->rotateTo(*transform_, rot, 0.0f, engine::RotateMode::Shortest);
    }
}

float PlayerMover::ClampAngle(float a) {
    // Takes off a single turn, so 365 becomes 5 while 270 stays 270. That is enough as long as one
    // step turns less than a full circle.
    if (a < -360.0f) return a + 360.0f;
    if (a > 360.0f) return a - 360.0f;
    return a;
}

void PlayerMover::onTriggerEntered(engine::Collider& other) {
    if (other.object().compareTag("Border") || other.object().compareTag("Horse")) AddSpeed(-1.0f);
}

void PlayerMover::TouchChecker() {
    auto* input = world().service<engine::InputState>();
    if (!input) return;
    const engine::Vec2 pointer = input->primaryPosition();
    if (isNeedControlTouch && isCanJump) {
        newTouchPosition = engine::Vec3(pointer, 0.0f);
        // oldTouchPosition follows the pointer on every check, so the rise of more than 10 must
        // happen between two checks; a slow drag does not jump.
        if (newTouchPosition.y - oldTouchPosition.y > 10.0f) {
            // With several fingers down the swipe is used up without a jump, and a new press is
            // needed to try again.
            if (input->touchCount() <= 1) startRoutine(Jump());
            isNeedControlTouch = false;
        }
        oldTouchPosition = newTouchPosition;
    }
    if (input->primaryWentDown() && !isNeedControlTouch) {
        isNeedControlTouch = true;
        oldTouchPosition = engine::Vec3(pointer, 0.0f);
    } else if (input->primaryWentUp()) {
        isNeedControlTouch = false;
    }
}

engine::Routine PlayerMover::Jump() {
    isCanJump = false;
    if (anim) anim->setTrigger("Jump");
    if (agent) agent->setEnabled(false);
    if (rigidbody) {
        rigidbody->setKinematic(false);
        // The horse takes off at half its speed, 10 when riding at 20, and the later push adds to
        // that.
        rigidbody->setVelocity(transform_->forward() * currentSpeed / 2.0f);
        rigidbody->setUseGravity(true);
        rigidbody->addForce(engine::axes::up * kJumpLift);
    }
    co_await engine::waitSeconds(jumpDuration / 3.0f);
    if (rigidbody) rigidbody->addForce(transform_->forward() * kJumpPush * currentSpeed / 8.0f);
    co_await engine::waitSeconds(jumpDuration * 2.0f / 3.0f);
    // No destination is needed here, because onFrame sends one again once the agent is enabled.
    if (agent) agent->setEnabled(true);
    if (rigidbody) {
        rigidbody->setKinematic(true);
        rigidbody->setUseGravity(false);
    }
    isCanJump = true;
}

}  // namespace game
