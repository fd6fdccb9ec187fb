#pragma once
// Collects the nearest ray hit on a collider whose object's layer is in the mask, skipping
// triggers unless asked. Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/bullet/PartRecords.h"

namespace engine::physics_detail {

class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(uint32_t layerMask, bool includeTriggers)
        : layerMask_(layerMask), includeTriggers_(includeTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    // The collider hit, or null.
    ColliderPart* part() const { return part_; }
    const btVector3& normal() const { return normal_; }

private:
    bool accepts(const ColliderPart& part) const;

    uint32_t layerMask_;
    bool includeTriggers_;
    ColliderPart* part_ = nullptr;
    btVector3 normal_{0, 0, 0};
};

}  // namespace engine::physics_detail
