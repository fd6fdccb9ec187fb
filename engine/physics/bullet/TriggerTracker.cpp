/*
 * Gathers one step's trigger overlaps from the dispatcher's box tests and the contact manifolds
 * into a single list, then compares it with the keys kept from the previous update to find the new
 * ones. It must run after the step, and it uses up the box tests it reads.
 */
#include "engine/physics/bullet/TriggerTracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/bullet/PairRules.h"

namespace engine::physics_detail {

// The binary search relies on update() leaving the keys sorted.
bool TriggerTracker::wasOverlapping(const Key& key) const {
    return std::binary_search(overlapping_.begin(), overlapping_.end(), key);
}

void TriggerTracker::consider(ColliderPart* a, ColliderPart* b, btScalar distance,
                              Found& now) const {
    if (!a || !b || a == b) return;
    // Ordered by id, so that (7, 3) and (3, 7) give the same key.
    if (a->id > b->id) std::swap(a, b);
    const Key key{a->id, b->id};
    // A gap of 0.005 keeps a known pair in but does not let a new one enter; nor does a gap of
    // exactly 0.
    const float reach = wasOverlapping(key) ? kStaySlack : 0.0f;
    if (distance < reach) now.push_back({key, {a, b}});
}

std::vector<PairEntry> TriggerTracker::update(PairDispatcher& dispatcher) {
    Found now;
    for (const BoxTouch& touch : dispatcher.boxTouches) {
        ColliderPart* a = colliderAt(*touch.first, touch.firstChild);
        ColliderPart* b = colliderAt(*touch.second, touch.secondChild);
        // Untested (asleep) stands as it was: in while it was in.
        consider(a, b, touch.tested ? touch.gap : btScalar(kStaySlack * 0.5f), now);
    }
    // Emptied so that no touch is counted again by a later update.
    dispatcher.boxTouches.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const PartTag* tag0 = tagOf(manifold.getBody0());
        const PartTag* tag1 = tagOf(manifold.getBody1());
        if (!tag0 || !tag1 || !(tag0->trigger || tag1->trigger)) continue;
        // An unheard pair's manifold was not refreshed this step.
        if (!pairIsHeard(*tag0, *tag1)) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // A compound's contacts carry the index of its child they touch.
            consider(colliderAt(*manifold.getBody0(), point.m_index0),
                     colliderAt(*manifold.getBody1(), point.m_index1), point.getDistance(), now);
        }
    }
    // Several contacts can report one pair; sorting puts the repeats side by side, where unique
    // can drop them.
    std::sort(now.begin(), now.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    now.erase(std::unique(now.begin(), now.end(),
                          [](const auto& x, const auto& y) { return x.first == y.first; }),
              now.end());
    std::vector<PairEntry> entered;
    std::vector<Key> keys;
    keys.reserve(now.size());
    // `overlapping_` still holds the previous keys here, so it may be replaced only after this
    // loop.
    for (const auto& [key, entry] : now) {
        if (!wasOverlapping(key)) entered.push_back(entry);
        keys.push_back(key);
    }
    overlapping_ = std::move(keys);
    return entered;
}

}  // namespace engine::physics_detail
