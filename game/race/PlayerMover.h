#pragma once
// Moves the player's horse during a race: the throttle `x` and turn `y` written by the touch
// controls become a speed capped at the top speed, a stamina that fast riding uses up, a
// heading, and motion by the horse's navigation agent toward a point just ahead. An upward
// swipe jumps: the horse is handed to physics for the length of its jump clip. Added at run
// time by the race controller, which sets the maxima and the agent and enables it at "START".

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class AnimationController;
class AudioSource;
class NavAgent;
class RigidBody;
}  // namespace engine

namespace game {

class PlayerMover : public engine::Component {
public:
    float maxSpeed = 20.0f;
    float maxAcceleration = 10.0f;
    float maxAngularSpeed = 60.0f;
    float maxStamina = 60.0f;
    float staminaRate = 1.0f;
    bool isAlarmSpeed = false;
    engine::NavAgent* agent = nullptr;
    float x = 0.0f;  // throttle in [-1, 1]
    float y = 0.0f;  // turn in [-0.8, 0.8], positive to the right

    float GetCurrentSpeed() const { return currentSpeed; }
    float GetCurrentStamina() const { return currentStamina; }
    bool jumping() const { return !isCanJump; }
    // Turns the horse and its heading to `yaw` at once (the horse is put back on the track).
    void faceYaw(float yaw);

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onFrame() override;
    void onTriggerEntered(engine::Collider& other) override;

private:
    void AddSpeed(float a);
    static float ClampAngle(float a);
    void TouchChecker();
    engine::Routine Jump();
    void FindJumpDuration();
    void throttle(float dt);
    void gallopSound();
    void ridingLoad(float dt);

    float currentSpeed = 0.0f;
    float currentStamina = 0.0f;
    float currentAngularSpeed = 0.0f;
    engine::Transform* transform_ = nullptr;
    float rotation = 0.0f;
    engine::RigidBody* rigidbody = nullptr;
    float staminaKoeff = 2.0f;
    float koeffStaminaToSpeed = 0.8f;
    engine::AnimationController* anim = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::Vec3 rot{0.0f};
    engine::Vec3 targetPoint{0.0f};
    bool isAudioPlaing = true;
    engine::Vec3 oldTouchPosition{0.0f};
    engine::Vec3 newTouchPosition{0.0f};
    bool isNeedControlTouch = false;
    bool isCanJump = true;
    float jumpDuration = 0.0f;
};

}  // namespace game
