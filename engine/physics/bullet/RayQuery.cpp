#include "engine/physics/bullet/RayQuery.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace engine::physics_detail {

bool RayQuery::accepts(const ColliderPart& part) const {
    return (includeTriggers_ || !part.builtTrigger) &&
           layerInMask(part.collider->object().layer(), layerMask_);
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const PartTag* tag = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!tag) return false;
    if (tag->collider) return accepts(*tag->collider);
    // A body's compound holds solid colliders of several objects: it is worth testing only when
    // one of them could be hit (each is judged again when hit).
    if (!tag->body) return false;
    for (const ColliderPart* member : tag->body->members) {
        if (member->placement == Placement::Compound && accepts(*member)) return true;
    }
    return false;
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                   bool normalInWorldSpace) {
    // For a compound, Bullet passes the child's index as the "triangle" of the hit.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderPart* part = colliderAt(*result.m_collisionObject, child);
    if (!part || !accepts(*part) || result.m_hitFraction >= m_closestHitFraction) {
        return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    part_ = part;
    normal_ = normalInWorldSpace
                  ? result.m_hitNormalLocal
                  : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

}  // namespace engine::physics_detail
