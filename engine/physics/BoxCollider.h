#pragma once
// A box collider. Designer fields: size (Vec3, full edge lengths in metres, default (1, 1, 1)),
// plus isTrigger and center. Every edge must be longer than 0.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size) { size_ = size; }

    ColliderShape shape() const override;

    static void describe(Fields<BoxCollider>& fields);

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
