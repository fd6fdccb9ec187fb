#pragma once
// The colliders and bodies taking part, and how they stand in the simulation. Joining and
// leaving happen at any time outside a simulation step (a leaving part is taken out of Bullet at
// once, so nothing points at a component that is gone); everything else is brought up to date
// by sync() before a step. Private to the physics module.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/bullet/PartRecords.h"
#include "engine/physics/bullet/Simulation.h"

namespace engine {
class Log;
}

namespace engine::physics_detail {

class Parts {
public:
    Parts(Simulation& simulation, Log& log);
    // Takes every part out of the simulation.
    ~Parts();
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    void join(Collider& collider);
    void leave(Collider& collider);
    // False, with a logged error, for a second body on one object: it takes no part.
    bool join(RigidBody& body);
    void leave(RigidBody& body);

    // Something joined or left since the last sync.
    bool changed() const { return changed_; }
    // Places what joined, re-places what changed, poses kinematic bodies and static colliders
    // from their transforms, and hands pending velocities and forces to Bullet. Which parts are
    // listened to (see PairRules.h) is found again when something was placed or taken out, or
    // when `listenersMayHaveChanged`. A kinematic body covers `share` (0 to 1] of the way from
    // its pose at the last step to its transform: the game moves it once a frame, and a frame
    // of several steps spreads that move over them.
    void sync(bool listenersMayHaveChanged, float share = 1.0f);
    // Around a step: where dynamic bodies begin it, and after it those that moved fast stopped
    // at the static solids they would have passed (see WallSweep.h).
    void beginStep();
    void stopFastBodiesAtWalls();
    // After a step: dynamic bodies' poses to their transforms, velocities to their components.
    void writeBack();

    std::vector<Collider*> colliders() const;
    std::vector<RigidBody*> bodies() const;

private:
    bool takesPart(const ColliderPart& part) const;
    bool takesPart(const BodyPart& part) const;
    BodyPart* nearestBody(const SceneObject& object) const;
    BodyPart* nearestBody(ColliderPart& part) const;

    void decideSettings(BodyPart& body);
    void takeOut(BodyPart& body);
    void rebuild(BodyPart& body);
    void poseBody(BodyPart& body, float share);
    void applyMotion(BodyPart& body);

    void syncCollider(ColliderPart& collider);
    void buildShape(ColliderPart& collider, ColliderShape shape, const Vec3& scale);
    void place(ColliderPart& collider, BodyPart* body);
    void placeOwn(ColliderPart& collider, BodyPart* body, Placement placement);
    void placeInCompound(ColliderPart& collider, BodyPart& body);
    void refuse(ColliderPart& collider, BodyPart* body, const std::string& why);
    void unplace(ColliderPart& collider);
    void unplaceMembers(BodyPart& body);
    void poseCollider(ColliderPart& collider);
    void wakeDynamicBodies();
    void findListeners();

    Simulation& simulation_;
    Log& log_;
    // In join order but for swap removals, so that a seeded run repeats exactly.
    std::vector<std::unique_ptr<ColliderPart>> colliders_;
    std::vector<std::unique_ptr<BodyPart>> bodies_;
    std::unordered_map<const Collider*, ColliderPart*> colliderParts_;
    std::unordered_map<const RigidBody*, BodyPart*> bodyParts_;
    std::unordered_map<const SceneObject*, BodyPart*> bodyByObject_;
    uint64_t nextId_ = 1;
    bool changed_ = false;
    // Grows whenever a body joins, leaves, or starts or stops taking part.
    uint64_t bodiesRevision_ = 0;
    bool wake_ = false;  // something solid moved or went: sleeping bodies must look again
};

}  // namespace engine::physics_detail
