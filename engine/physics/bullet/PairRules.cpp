#include "engine/physics/bullet/PairRules.h"

namespace engine::physics_detail {

bool partsMeet(const PartTag& a, const PartTag& b) {
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    if (a.trigger || b.trigger) {
        return (!a.trigger || b.meetsTriggers) && (!b.trigger || a.meetsTriggers);
    }
    return (a.body && a.body->dynamic()) || (b.body && b.body->dynamic());
}

bool pairIsHeard(const PartTag& a, const PartTag& b) {
    return !(a.trigger || b.trigger) || a.listened || b.listened;
}

void narrowPhaseForHeardPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    const PartTag* a = tagOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const PartTag* b = tagOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a && b && !pairIsHeard(*a, *b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PairRules::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const PartTag* tagA = tagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PartTag* tagB = tagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return tagA && tagB && partsMeet(*tagA, *tagB);
}

}  // namespace engine::physics_detail
