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
// the simulation and put back, and its pairs are made afresh.
//
// A trigger pair is only worth its overlap work while someone on either side listens: a race's
// horses brush the ground, the rails and each other all the time, and for most of those pairs
// no component handles the report. Such a pair keeps its broadphase entry (cheap) but gets no
// narrow phase, and the trigger tracker skips it, until a listener turns up.
//
// A heard trigger pair of two boxes, or of bodies made of a few boxes (a horse's hoof box on the
// ground, a horse in a checkpoint), only needs to know whether they overlap: it gets the
// separating axis test box by box and no contact points. Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/PartRecords.h"

namespace engine::physics_detail {

bool partsMeet(const PartTag& a, const PartTag& b);

// False for a trigger pair that no component on either side would hear of.
bool pairIsHeard(const PartTag& a, const PartTag& b);

// The narrow phase for the pairs that are heard; installed on the simulation's PairDispatcher.
void narrowPhaseForHeardPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info);

class PairRules final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace engine::physics_detail
