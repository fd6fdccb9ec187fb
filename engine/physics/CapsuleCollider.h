#pragma once
// A capsule collider along its object's local Y axis. Designer fields: radius (metres, default
// 0.5, above 0) and height (full length in metres including both caps, default 2; a height below
// twice the radius gives a sphere), plus isTrigger and center. The radius follows the larger of
// the X and Z scale factors, the height the Y factor.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    float height() const { return height_; }
    void setHeight(float height) { height_ = height; }

    ColliderShape shape() const override;

    static void describe(Fields<CapsuleCollider>& fields);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
