#pragma once
// Drives a computer horse: its navigation agent steers it around a closed loop of route points
// at a constant cruising speed, a short ray ahead watches for obstacles and makes it jump, and
// its running animation follows the speed it actually covers. The race controller adds it to
// the rival horses at run time; decorative menu horses carry one in their scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {
class AnimationController;
class NavAgent;
class RigidBody;
}  // namespace engine

namespace game {

class NavMeshMover : public engine::Component {
public:
    int32_t idInRace = 0;
    std::vector<engine::Transform*> Points;
    float maxSpeed = 0.0f;
    float currentSpeed = 0.0f;

    static void describe(engine::Fields<NavMeshMover>& f);

    bool jumping() const { return !isCanJump; }

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    void FindJumpDuration();
    void SetNextPoint();
    engine::Routine Jump();

    engine::Transform* transform_ = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::AnimationController* anim = nullptr;
    engine::RigidBody* rigidbody = nullptr;
    engine::Transform* curPoint = nullptr;
    int32_t curPointId = 0;
    engine::Vec3 previousPosition{0.0f};
    float curSpeed = 0.0f;
    bool isCanJump = true;
    float jumpDuration = 0.0f;
};

}  // namespace game
