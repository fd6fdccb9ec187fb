#pragma once
// A sphere collider. Designer fields: radius (metres, default 0.5, above 0), plus isTrigger and
// center. Under an uneven scale the sphere takes the largest of the three factors.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }

    ColliderShape shape() const override;

    static void describe(Fields<SphereCollider>& fields);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
