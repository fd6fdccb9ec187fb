#pragma once
// Bullet's collision dispatcher, keeping what the narrow phase found for the trigger pairs of
// two boxes, or of bodies made of boxes: they get the separating axis test instead of contact
// points (see PairRules.h). Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

// Two boxes of a trigger pair after a step's narrow phase.
struct BoxTouch {
    const btCollisionObject* first = nullptr;
    const btCollisionObject* second = nullptr;
    int firstChild = -1;  // the box's index in a body's compound, -1 for an object's own box
    int secondChild = -1;
    btScalar gap = 0;    // see boxGap; negative while they overlap
    bool tested = true;  // false: both were asleep, so the pair stands as it was
};

class PairDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // Filled by each step's narrow phase; emptied when read.
    std::vector<BoxTouch> boxTouches;
};

}  // namespace engine::physics_detail
