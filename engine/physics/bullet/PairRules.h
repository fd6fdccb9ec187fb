#pragma once
// Which collision objects the broadphase pairs. Bullet's own rule puts kinematic and static
// objects in one group that never meets itself, which would hide a kinematic horse from the
// checkpoints; this rule decides from the parts instead:
//   - parts of one body never meet;
//   - static never meets static;
//   - a pair with a trigger meets (kinematic or static, the trigger reports), unless the other
//     side is a collider that does not report to triggers;
//   - two solids meet when at least one of them is dynamic (contact).
// The rule reads a body's kind when a pair is made, so a body that changes kind is taken out of
// the simulation and put back, and its pairs are made afresh. Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/PartRecords.h"

namespace engine::physics_detail {

bool partsMeet(const PartTag& a, const PartTag& b);

class PairRules final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace engine::physics_detail
