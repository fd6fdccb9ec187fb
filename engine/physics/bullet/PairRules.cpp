#include "engine/physics/bullet/PairRules.h"

#include "engine/physics/bullet/BoxGap.h"
#include "engine/physics/bullet/PairDispatcher.h"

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

namespace {

const btBoxShape* boxOf(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape)
                                                        : nullptr;
}

}  // namespace

void narrowPhaseForHeardPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PartTag* a = tagOf(first);
    const PartTag* b = tagOf(second);
    if (a && b && !pairIsHeard(*a, *b)) return;
    const btBoxShape* boxA = boxOf(*first);
    const btBoxShape* boxB = boxOf(*second);
    if (a && b && (a->trigger || b->trigger) && boxA && boxB) {
        BoxTouch touch{first, second, 0, dispatcher.needsCollision(first, second)};
        if (touch.tested) {
            touch.gap = boxGap(first->getWorldTransform(), boxA->getHalfExtentsWithMargin(),
                               second->getWorldTransform(), boxB->getHalfExtentsWithMargin());
        }
        static_cast<PairDispatcher&>(dispatcher).boxTouches.push_back(touch);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PairRules::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const PartTag* tagA = tagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PartTag* tagB = tagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return tagA && tagB && partsMeet(*tagA, *tagB);
}

}  // namespace engine::physics_detail
