#pragma once
// Finds which trigger pairs overlap after a step, from the contacts Bullet's narrowphase left
// behind and from its tests of box pairs, and which of them began to overlap in that step.
// Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/bullet/PairDispatcher.h"
#include "engine/physics/bullet/PartRecords.h"

namespace engine::physics_detail {

// Two colliders that began to overlap; `first` joined before `second`.
struct PairEntry {
    ColliderPart* first = nullptr;
    ColliderPart* second = nullptr;
};

class TriggerTracker {
public:
    // A pair enters when the shapes overlap and stays in until they are this far apart (metres),
    // so that two shapes resting against each other do not enter again and again.
    static constexpr float kStaySlack = 0.01f;

    // The pairs that began to overlap in the step just taken, in join order; forgets the pairs
    // that stopped. A pair whose collider left and came back is a new pair.
    std::vector<PairEntry> update(PairDispatcher& dispatcher);

private:
    struct Key {
        uint64_t first = 0;
        uint64_t second = 0;
        auto operator<=>(const Key&) const = default;
    };
    using Found = std::vector<std::pair<Key, PairEntry>>;
    bool wasOverlapping(const Key& key) const;
    // Adds the pair to `now` when `distance` apart counts as overlapping.
    void consider(ColliderPart* a, ColliderPart* b, btScalar distance, Found& now) const;

    std::vector<Key> overlapping_;  // sorted
};

}  // namespace engine::physics_detail
