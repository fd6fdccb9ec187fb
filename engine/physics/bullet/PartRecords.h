#pragma once
// What the physics module keeps for each collider and body that takes part, and the tag that
// ties a Bullet object back to it. Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/bullet/ShapeMaker.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace engine::physics_detail {

struct BodyPart;
struct ColliderPart;

// The user pointer of every Bullet collision object and of every child of a body's compound
// shape.
struct PartTag {
    BodyPart* body = nullptr;          // the body it moves with; null: static
    ColliderPart* collider = nullptr;  // null: a body's compound of solid colliders
    bool trigger = false;
    bool meetsTriggers = true;  // false: a solid that triggers pass without a report
    // Some component on the collider's object or its body's object may handle trigger reports.
    // True until the parts' listeners are found, at the end of the sync that placed it.
    bool listened = true;
};

// Where a collider's shape is in the simulation.
enum class Placement {
    None,      // not yet (re)placed
    Refused,   // cannot take part as it stands; the reason was logged
    Static,    // its own collision object, posed from its transform
    Compound,  // a child of its body's compound shape (solid box, sphere, capsule)
    Follower,  // its own collision object that follows its body (triggers, meshes)
};

// A body's settings, checked: mass above 0, drag not below 0.
struct BodySettings {
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    bool freezeRotation = false;
    float drag = 0.0f;
    bool operator==(const BodySettings&) const = default;
};

struct ColliderPart {
    uint64_t id = 0;  // join order; a collider that leaves and comes back gets a new one
    Collider* collider = nullptr;
    size_t index = 0;  // in the table of colliders
    Placement placement = Placement::None;
    BodyPart* body = nullptr;  // while placed on (or refused under) a body
    PartTag tag;
    // What the shape was built from; any difference rebuilds it.
    ColliderShape builtShape;
    Vec3 builtScale{0.0f};
    bool builtTrigger = false;
    bool builtMeetsTriggers = true;
    std::unique_ptr<BuiltShape> shape;              // null when it cannot be built
    std::string problem;                            // why not
    std::unique_ptr<btCollisionObject> own;         // static and follower placements
    btTransform pose = btTransform::getIdentity();  // static: in the world; else: on the body
    // The nearest body as found last, valid while neither the set of bodies taking part nor
    // the collider's transform chain has changed since (most colliders never move).
    BodyPart* foundBody = nullptr;
    uint64_t foundForBodies = ~uint64_t{0};
    uint64_t foundForStamp = 0;
    // What a static placement was last posed from; the same again needs no new pose.
    uint64_t posedStamp = 0;
    Vec3 posedCenter{0.0f};
};

struct BodyPart {
    RigidBody* body = nullptr;
    SceneObject* object = nullptr;
    size_t index = 0;  // in the table of bodies
    PartTag tag;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderPart*> members;  // colliders placed on (or refused under) this body
    BodySettings settings;         // as decided at the last sync; Bullet has them once rebuilt
    bool bulletKinematic = false;  // the kind Bullet was last given
    bool inWorld = false;
    bool rebuild = true;           // settings or solid members changed since it was last added
    btVector3 sweepFrom{0, 0, 0};  // a dynamic body's centre where the step began
    bool tookPart = false;         // at the last sync
    // The pose written to the object after the last step; a different one means the game
    // moved the object, and the body follows.
    Vec3 writtenPosition{0.0f};
    Quat writtenRotation = kIdentityRotation;

    bool dynamic() const { return !settings.kinematic; }
};

// The tag hung on a collision object; null for one that is not the module's.
inline const PartTag* tagOf(const btCollisionObject* object) {
    return object ? static_cast<const PartTag*>(object->getUserPointer()) : nullptr;
}

// The collider that a contact point or ray hit on `object` belongs to; `childIndex` picks the
// child of a body's compound shape. Null when there is none.
inline ColliderPart* colliderAt(const btCollisionObject& object, int childIndex) {
    const PartTag* tag = tagOf(&object);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    const auto* child =
        static_cast<const PartTag*>(compound->getChildShape(childIndex)->getUserPointer());
    return child ? child->collider : nullptr;
}

}  // namespace engine::physics_detail
