/*
 * Decides which pairs of collision objects are worth work, in two stages. The broadphase filter
 * turns away pairs that could neither push nor report. For those it keeps, the narrow phase
 * callback skips trigger pairs that nobody listens to, sends trigger pairs made wholly of a few
 * boxes to the separating axis test, and leaves the rest to Bullet. Box results go into the
 * dispatcher's list and not into contact points.
 */
#include "engine/physics/bullet/PairRules.h"

#include <array>
#include <vector>

#include "engine/physics/bullet/BoxGap.h"
#include "engine/physics/bullet/PairDispatcher.h"

namespace engine::physics_detail {

bool partsMeet(const PartTag& a, const PartTag& b) {
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    // Comes before the solid rule because a trigger needs no dynamic body: a kinematic trigger
    // meets a static solid. With two triggers, both must accept triggers.
    if (a.trigger || b.trigger) {
        return (!a.trigger || b.meetsTriggers) && (!b.trigger || a.meetsTriggers);
    }
    // Solids need a dynamic side, since kinematic and static ones cannot be pushed.
    return (a.body && a.body->dynamic()) || (b.body && b.body->dynamic());
}

bool pairIsHeard(const PartTag& a, const PartTag& b) {
    // A pair of solids always passes, as its contacts are needed to push bodies whether or not
    // anyone listens.
    return !(a.trigger || b.trigger) || a.listened || b.listened;
}

namespace {

struct PlacedBox {
    btTransform pose;
    btVector3 half;
    int child = -1;  // in a body's compound; -1: the object's own shape
};

// A body of more parts than this goes to Bullet's own narrow phase.
constexpr int kMostBoxes = 4;

struct Boxes {
    std::array<PlacedBox, kMostBoxes> at;
    int count = 0;
};

const btBoxShape* asBox(const btCollisionShape* shape) {
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape)
                                                        : nullptr;
}

// The boxes `object` is made of: false when it has another shape among its parts.
bool boxesOf(const btCollisionObject& object, Boxes& boxes) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (const btBoxShape* box = asBox(shape)) {
        boxes.at[0] = {object.getWorldTransform(), box->getHalfExtentsWithMargin(), -1};
        boxes.count = 1;
        return true;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int children = compound->getNumChildShapes();
    // With at most 4 boxes a side, a pair costs no more than 16 tests, and the fixed array cannot
    // overflow.
    if (children == 0 || children > kMostBoxes) return false;
    for (int i = 0; i < children; ++i) {
        const btBoxShape* box = asBox(compound->getChildShape(i));
        if (!box) return false;
        // The child's pose is relative to the body, so it is multiplied by the body's to reach
        // world space, where both sides are compared.
        boxes.at[static_cast<size_t>(i)] = {
            object.getWorldTransform() * compound->getChildTransform(i),
            box->getHalfExtentsWithMargin(), i};
    }
    boxes.count = children;
    return true;
}

void testBoxes(const btCollisionObject& first, const Boxes& a, const btCollisionObject& second,
               const Boxes& b, bool awake, std::vector<BoxTouch>& touches) {
    for (int i = 0; i < a.count; ++i) {
        for (int j = 0; j < b.count; ++j) {
            const PlacedBox& boxA = a.at[static_cast<size_t>(i)];
            const PlacedBox& boxB = b.at[static_cast<size_t>(j)];
            BoxTouch touch{&first, &second, boxA.child, boxB.child, 0, awake};
            // A sleeping pair is still recorded, marked untested; its gap stays 0 and says nothing
            // about overlap.
            if (awake) touch.gap = boxGap(boxA.pose, boxA.half, boxB.pose, boxB.half);
            touches.push_back(touch);
        }
    }
}

}  // namespace

void narrowPhaseForHeardPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PartTag* a = tagOf(first);
    const PartTag* b = tagOf(second);
    if (a && b && !pairIsHeard(*a, *b)) return;
    Boxes boxesA;
    Boxes boxesB;
    if (a && b && (a->trigger || b->trigger) && boxesOf(*first, boxesA) &&
        boxesOf(*second, boxesB)) {
        // The cast relies on the simulation's dispatcher being a PairDispatcher. needsCollision is
        // false when both objects sleep, which skips the gap tests.
        testBoxes(*first, boxesA, *second, boxesB, dispatcher.needsCollision(first, second),
                  static_cast<PairDispatcher&>(dispatcher).boxTouches);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PairRules::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const PartTag* tagA = tagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PartTag* tagB = tagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    // An object without a tag pairs with nothing. Bullet asks this when adding a pair, so a
    // changed answer does not by itself remove one it already keeps.
    return tagA && tagB && partsMeet(*tagA, *tagB);
}

}  // namespace engine::physics_detail
