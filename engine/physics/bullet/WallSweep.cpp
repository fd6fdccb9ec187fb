#include "engine/physics/bullet/WallSweep.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

struct Bounds {
    btVector3 centre;  // in the body's frame
    btScalar radius;   // half the thinnest side
};

Bounds boundsOf(const btRigidBody& body) {
    btVector3 low, high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * btScalar(0.5);
    // A little inside the bounds, so that a body resting against a solid does not start the
    // sweep in it.
    return {(low + high) * btScalar(0.5), btScalar(0.9) * std::min({half.x(), half.y(), half.z()})};
}

// The nearest static solid along the sweep, never the body itself or a trigger.
struct StaticSolidHit : btCollisionWorld::ClosestConvexResultCallback {
    explicit StaticSolidHit(const btRigidBody& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self_ && other->isStaticObject() && other->hasContactResponse();
    }

    // Only what the body runs into: not a solid it slides along or moves away from.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btRigidBody& self_;
};

}  // namespace

btVector3 sweepCentre(const btRigidBody& body) {
    return body.getWorldTransform() * boundsOf(body).centre;
}

bool stopAtStaticSolids(btCollisionWorld& world, btRigidBody& body, const btVector3& from) {
    const Bounds bounds = boundsOf(body);
    btTransform pose = body.getWorldTransform();
    const btVector3 to = pose * bounds.centre;
    if (bounds.radius <= 0 || (to - from).length() <= bounds.radius) return false;
    const btSphereShape sphere(bounds.radius);
    StaticSolidHit hit(body, from, to);
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), hit);
    if (!hit.hasHit()) return false;
    const btVector3 reached = from + (to - from) * hit.m_closestHitFraction;
    pose.setOrigin(pose.getOrigin() + (reached - to));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    btVector3 velocity = body.getLinearVelocity();
    const btVector3 normal = hit.m_hitNormalWorld.normalized();
    const btScalar into = velocity.dot(normal);
    if (into < 0) velocity -= normal * into;
    body.setLinearVelocity(velocity);
    return true;
}

}  // namespace engine::physics_detail
