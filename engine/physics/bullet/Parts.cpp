/*
 * Keeps a record for each collider and rigid body that has joined, and turns those records into
 * Bullet objects. Joining only enters a record. The next sync decides settings, builds shapes,
 * places them (static, inside a body's compound, or following a body), poses everything and hands
 * over velocities and forces. After the simulation has advanced, writeBack copies velocities and
 * poses of dynamic bodies to the scene. Leaving takes effect at once, so no Bullet object outlives
 * its record. Three shared marks carry news between the methods: bodiesRevision_ makes remembered
 * nearest bodies stale, changed_ asks for listeners to be found again, and wake_ asks for sleeping
 * bodies to be woken.
 */
#include "engine/physics/bullet/Parts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/WallSweep.h"

namespace engine::physics_detail {

namespace {

// Turning fades by 5 % a second: enough for a rolling piece to settle.
const btScalar kTurnDamping = btScalar(1.0) - std::exp(btScalar(-0.05));

// Position and rotation only: a Bullet transform has no scale, so scale goes into the shapes when
// they are built.
btTransform objectPose(const SceneObject& object) {
    const Transform& t = object.transform();
    return toBullet(t.position(), t.rotation());
}

// The centre goes through the whole transform, so the object's scale and rotation move it; the
// rotation is the object's own.
btTransform colliderWorldPose(const Collider& collider) {
    const Transform& t = collider.object().transform();
    return toBullet(t.transformPoint(collider.center()), t.rotation());
}

// The collider's pose in its body's frame, from the scene's transforms.
btTransform poseOnBody(const Collider& collider, const BodyPart& body) {
    const Transform& own = collider.object().transform();
    // On the body's own object the rotation is exactly identity. Working it out through the
    // inverse below would leave rounding that changes as the body turns, and poseCollider, which
    // compares poses exactly, would take that for a move.
    if (&collider.object() == body.object) {
        return btTransform(btQuaternion::getIdentity(),
                           toBullet(collider.center() * own.lossyScale()));
    }
    const Transform& frame = body.object->transform();
    // For a unit quaternion the conjugate is the inverse. With the body at (10, 0, 0), unturned, a
    // collider centre at (10, 2, 0) in the world becomes (0, 2, 0) on the body. The body's scale
    // is not divided out, so the offset stays in metres.
    const Quat back = glm::conjugate(frame.rotation());
    const Vec3 point = own.transformPoint(collider.center());
    return toBullet(back * (point - frame.position()), back * own.rotation());
}

// Removes in constant time by moving the last entry into the gap, so table order is not kept.
// Removing index 1 of four puts entry 3 at 1 and corrects its stored index, which later removals
// rely on. The index must be within the table. The removed part is freed on return, once the table
// is whole again.
template <class Part>
void removeAt(std::vector<std::unique_ptr<Part>>& table, size_t index) {
    std::unique_ptr<Part> removed = std::move(table[index]);
    if (index + 1 != table.size()) {
        table[index] = std::move(table.back());
        table[index]->index = index;
    }
    table.pop_back();
}

// A component that is being destroyed does not count, even if it handles reports.
bool hasListener(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (!component->destroying() && component->handlesTriggerReports()) return true;
    }
    return false;
}

// Names the collider in log messages by its type and its object's path.
std::string describe(const Collider& collider) {
    return collider.typeName() + " on '" + collider.object().path() + "'";
}

}  // namespace

Parts::Parts(Simulation& simulation, Log& log) : simulation_(simulation), log_(log) {}

// Colliders go first, so that each compound lets go of its child shapes before the parts owning
// them are freed. The simulation must still exist, since both loops take objects out of it.
Parts::~Parts() {
    for (auto& collider : colliders_) unplace(*collider);
    for (auto& body : bodies_) takeOut(*body);
}

// --- joining and leaving -----------------------------------------------------------------------

void Parts::join(Collider& collider) {
    if (colliderParts_.contains(&collider)) return;
    auto part = std::make_unique<ColliderPart>();
    // Ids count up and are not handed out again, so a collider that comes back can be told from
    // its earlier stay.
    part->id = nextId_++;
    part->collider = &collider;
    part->index = colliders_.size();
    colliderParts_[&collider] = part.get();
    colliders_.push_back(std::move(part));
    changed_ = true;
}

void Parts::leave(Collider& collider) {
    auto found = colliderParts_.find(&collider);
    if (found == colliderParts_.end()) return;
    // The map only points at the part, which the table owns, so the reference stays good after the
    // map entry is erased and until removeAt frees it.
    ColliderPart& part = *found->second;
    unplace(part);
    colliderParts_.erase(found);
    removeAt(colliders_, part.index);
}

// True when the body has a record, whether new or from an earlier call; false when another body
// already holds the same object.
bool Parts::join(RigidBody& body) {
    if (bodyParts_.contains(&body)) return true;
    SceneObject& object = body.object();
    if (bodyByObject_.contains(&object)) {
        log_.error("'" + object.path() + "' has a second RigidBody; only the first takes part");
        return false;
    }
    auto part = std::make_unique<BodyPart>();
    part->body = &body;
    part->object = &object;
    part->index = bodies_.size();
    part->tag.body = part.get();
    part->compound = std::make_unique<btCompoundShape>();
    // Mass 0 and no motion state are only a start: rebuild sets the real mass before the body
    // first enters the world, and poses are read and written directly on the body.
    part->rigid = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, part->compound.get()));
    part->rigid->setUserPointer(&part->tag);
    bodyParts_[&body] = part.get();
    bodyByObject_[&object] = part.get();
    bodies_.push_back(std::move(part));
    // Colliders remember their nearest body by this revision, so the new body is considered at the
    // next sync.
    ++bodiesRevision_;
    changed_ = true;
    return true;
}

void Parts::leave(RigidBody& body) {
    auto found = bodyParts_.find(&body);
    if (found == bodyParts_.end()) return;
    BodyPart& part = *found->second;
    // Unplaces the members too, so no collider part is left pointing at the freed body. Those
    // still taking part are placed again at the next sync, under a body further up or as static.
    takeOut(part);
    bodyByObject_.erase(part.object);
    bodyParts_.erase(found);
    removeAt(bodies_, part.index);
    // Remembered nearest bodies may still point at the freed part; the new revision keeps them
    // from being used.
    ++bodiesRevision_;
}

// A separate list, so a caller can remove entries from the table while going through it.
std::vector<Collider*> Parts::colliders() const {
    std::vector<Collider*> all;
    for (const auto& part : colliders_) all.push_back(part->collider);
    return all;
}

std::vector<RigidBody*> Parts::bodies() const {
    std::vector<RigidBody*> all;
    for (const auto& part : bodies_) all.push_back(part->body);
    return all;
}

// --- the sync before a step ------------------------------------------------------------------

bool Parts::takesPart(const ColliderPart& part) const {
    return part.collider->isActiveAndEnabled() && !part.collider->destroying();
}

bool Parts::takesPart(const BodyPart& part) const {
    return part.body->isActiveAndEnabled() && !part.body->destroying();
}

BodyPart* Parts::nearestBody(ColliderPart& part) const {
    const uint64_t stamp = part.collider->object().transform().chainStamp();
    if (part.foundForBodies != bodiesRevision_ || part.foundForStamp != stamp) {
        part.foundBody = nearestBody(part.collider->object());
        part.foundForBodies = bodiesRevision_;
        part.foundForStamp = stamp;
    }
    return part.foundBody;
}

// Starts at the object itself and goes up through its parents. A disabled body is passed over, so
// its colliders belong to the next active body above, or are static when there is none.
BodyPart* Parts::nearestBody(const SceneObject& object) const {
    for (const SceneObject* at = &object; at; at = at->parent()) {
        auto found = bodyByObject_.find(at);
        if (found != bodyByObject_.end() && takesPart(*found->second)) return found->second;
    }
    return nullptr;
}

void Parts::sync(bool listenersMayHaveChanged, float share) {
    // Bodies decide their kind first: where a collider may go depends on it.
    for (auto& body : bodies_) decideSettings(*body);
    for (auto& collider : colliders_) syncCollider(*collider);
    // Placing and unplacing solid members marks their body for rebuild. Coming after all
    // colliders, one rebuild covers every change of the body's shape in this sync.
    for (auto& body : bodies_) {
        if (body->rebuild && takesPart(*body)) rebuild(*body);
    }
    for (auto& body : bodies_) {
        if (body->inWorld) poseBody(*body, share);
    }
    // Followers are placed on their body's pose, so after the bodies.
    for (auto& collider : colliders_) poseCollider(*collider);
    for (auto& body : bodies_) {
        if (body->inWorld) applyMotion(*body);
    }
    if (wake_) wakeDynamicBodies();
    // A part that is placed again gets a fresh tag that counts as listened, so the search follows
    // any change. Otherwise it is skipped, as it visits the components of every collider's object.
    if (changed_ || listenersMayHaveChanged) findListeners();
    changed_ = false;
}

// Those a trigger report would reach: the components on the collider's object and on its
// body's object.
void Parts::findListeners() {
    // Cleared first because the loop below only ever adds to a body's flag.
    for (auto& body : bodies_) body->tag.listened = false;
    for (auto& part : colliders_) {
        const SceneObject& own = part->collider->object();
        const SceneObject* bodyObject = part->body ? part->body->object : nullptr;
        const bool listened =
            hasListener(own) || (bodyObject && bodyObject != &own && hasListener(*bodyObject));
        part->tag.listened = listened;
        // All solid members share the body's one collision object and its tag, so one member with
        // a listener makes the whole compound heard.
        if (part->placement == Placement::Compound) part->body->tag.listened |= listened;
    }
}

void Parts::decideSettings(BodyPart& part) {
    const bool taking = takesPart(part);
    // nearestBody skips bodies that take no part, so a body switched on or off changes the answer
    // for colliders below it, and the remembered ones must go stale.
    if (taking != part.tookPart) {
        part.tookPart = taking;
        ++bodiesRevision_;
    }
    if (!taking) {
        takeOut(part);
        return;
    }
    const RigidBody& body = *part.body;
    BodySettings wanted{body.mass(), body.isKinematic(), body.useGravity(), body.freezeRotation(),
                        body.drag()};
    // The test is written so that NaN and infinity fail as well as 0 and negative values; a mass
    // of -3 becomes 1.
    if (!(std::isfinite(wanted.mass) && wanted.mass > 0.0f)) wanted.mass = 1.0f;
    if (!(std::isfinite(wanted.drag) && wanted.drag >= 0.0f)) wanted.drag = 0.0f;
    // Compares the corrected values, so a bad mass that stays bad returns here at later syncs
    // instead of being logged at each step.
    if (wanted == part.settings && part.inWorld) return;
    if (wanted.mass != body.mass()) {
        log_.error("RigidBody on '" + part.object->path() + "' has mass " +
                   std::to_string(body.mass()) + "; a mass must be above 0, so 1 is used");
    }
    if (wanted.drag != body.drag()) {
        log_.error("RigidBody on '" + part.object->path() + "' has drag " +
                   std::to_string(body.drag()) + "; drag cannot be below 0, so 0 is used");
    }
    // A mesh may sit on a kinematic body only: the members are placed again for the new kind.
    if (wanted.kinematic != part.settings.kinematic) unplaceMembers(part);
    part.settings = wanted;
    part.rebuild = true;
}

// Harmless to repeat: for a body already out, there is nothing left to undo. The rebuild mark
// makes sure the body is set up afresh from its object's transform when it returns.
void Parts::takeOut(BodyPart& part) {
    unplaceMembers(part);
    if (part.inWorld) {
        simulation_.world().removeRigidBody(part.rigid.get());
        part.inWorld = false;
        wake_ = true;
    }
    part.rebuild = true;
}

void Parts::rebuild(BodyPart& part) {
    btRigidBody& rigid = *part.rigid;
    // Kind, mass and shape change while the body is out of the world; adding it back makes its
    // broadphase pairs afresh for the new state.
    if (part.inWorld) simulation_.world().removeRigidBody(&rigid);
    const BodySettings& settings = part.settings;
    // Has to be worked out before inWorld and bulletKinematic are updated below. It is true for a
    // body that enters the world as dynamic or was kinematic until now; one that was already
    // dynamic keeps its velocity and spin through the rebuild.
    const bool becomesDynamic = !settings.kinematic && (part.bulletKinematic || !part.inWorld);
    const btTransform pose = objectPose(*part.object);
    rigid.setWorldTransform(pose);
    // With both poses equal, Bullet sees no movement between them, so being placed does not give a
    // kinematic body a velocity that would push others.
    rigid.setInterpolationWorldTransform(pose);
    const int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (settings.kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // Zero inertia means to Bullet that the body cannot be turned, which is what a frozen
        // rotation needs. An empty compound has nothing to work the inertia out from.
        if (!settings.freezeRotation && part.compound->getNumChildShapes() > 0) {
            part.compound->calculateLocalInertia(settings.mass, inertia);
        }
        // Bullet marks a body static when given mass 0 and clears the mark for a mass above 0, so
        // this also undoes what the constructor or a time as kinematic left.
        rigid.setMassProps(settings.mass, inertia);
        rigid.setAngularFactor(settings.freezeRotation ? 0.0f : 1.0f);
        // Gravity is per body, so that adding the body back to the world keeps it.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(settings.gravity ? toBullet(PhysicsWorld::kGravity) : btVector3(0, 0, 0));
        // Bullet multiplies velocity by (1 - damping) to the power of the step's seconds, so 1 -
        // exp(-drag) gives the decay exp(-drag × t). A drag of 0.5 makes the damping about 0.39,
        // and about 0.61 of the velocity is left after one second.
        rigid.setDamping(btScalar(1.0) - std::exp(-settings.drag), kTurnDamping);
        if (becomesDynamic) {
            rigid.setLinearVelocity(toBullet(part.body->velocity_));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        }
        // Forced, because the ordinary setter does not leave DISABLE_DEACTIVATION, the state a
        // kinematic body was given.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    // The inertia in world space depends on the rotation, so it is refreshed after both the pose
    // and the mass have been set.
    rigid.updateInertiaTensor();
    // The same group and mask as in placeOwn, so that Bullet's filter groups rule out no pair and
    // PairRules decides.
    simulation_.world().addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
    part.inWorld = true;
    part.bulletKinematic = settings.kinematic;
    part.rebuild = false;
    // The body now stands at the object's pose; noting it keeps poseBody from taking it for a move
    // by the game.
    part.writtenPosition = part.object->transform().position();
    part.writtenRotation = part.object->transform().rotation();
}

void Parts::poseBody(BodyPart& part, float share) {
    btRigidBody& rigid = *part.rigid;
    const Transform& t = part.object->transform();
    if (part.settings.kinematic) {
        // Bullet derives the kinematic velocity, which pushes dynamic bodies, from the move
        // since the last step. All of a long frame's move in its first step would push at
        // several times the body's speed: a horse ran into by another in a 0.15 s frame left
        // at 90 m/s, through the rail.
        const btTransform target = toBullet(t.position(), t.rotation());
        // The last share takes the target as it is, so the body ends exactly on its transform.
        if (share >= 1.0f) {
            rigid.setWorldTransform(target);
            return;
        }
        // The interpolation transform holds where the last step left the body, so the share is of
        // the way still to go. With shares of 1/3, 1/2 and 1, a move of 0.9 m is covered in three
        // steps of 0.3 m.
        const btTransform& last = rigid.getInterpolationWorldTransform();
        rigid.setWorldTransform(btTransform(last.getRotation().slerp(target.getRotation(), share),
                                            last.getOrigin().lerp(target.getOrigin(), share)));
        return;
    }
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // Exact comparison works because the written pose was read back from the transform itself.
    if (position == part.writtenPosition && rotation == part.writtenRotation) return;
    // The game moved a dynamic body's object: the body starts from there.
    const btTransform pose = toBullet(position, rotation);
    // Only the pose changes: the body goes on from the new place with the velocity it had.
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.activate(true);
    part.writtenPosition = position;
    part.writtenRotation = rotation;
}

void Parts::applyMotion(BodyPart& part) {
    RigidBody& body = *part.body;
    btRigidBody& rigid = *part.rigid;
    // A kinematic body drops its forces, so they cannot pile up and act all at once when it
    // becomes dynamic. velocity_ itself stays, and rebuild starts the dynamic body from it.
    if (part.settings.kinematic) {
        body.pendingForce_ = Vec3(0.0f);
        body.velocitySet_ = false;
        return;
    }
    if (body.velocitySet_) {
        rigid.setLinearVelocity(toBullet(body.velocity_));
        rigid.activate(true);
        body.velocitySet_ = false;
    }
    // Bullet does not wake a sleeping body for a force, so it is activated here. Clearing the sum
    // limits the force to one step: 100 N on 10 kg over 0.02 s adds 0.2 m/s.
    if (body.pendingForce_ != Vec3(0.0f)) {
        rigid.applyCentralForce(toBullet(body.pendingForce_));
        rigid.activate(true);
        body.pendingForce_ = Vec3(0.0f);
    }
}

// A sleeping body does not notice that what it rested on was removed or moved, and would stay
// hanging in the air.
void Parts::wakeDynamicBodies() {
    for (auto& body : bodies_) {
        if (body->inWorld && body->dynamic()) body->rigid->activate(true);
    }
    wake_ = false;
}

// --- colliders ---------------------------------------------------------------------------------

void Parts::syncCollider(ColliderPart& part) {
    // A disabled collider keeps its record and its built shape, so enabling it again needs no new
    // build if nothing else changed.
    if (!takesPart(part)) {
        unplace(part);
        return;
    }
    const Collider& collider = *part.collider;
    BodyPart* body = nearestBody(part);
    ColliderShape shape = collider.shape();
    // Shapes are built from sizes without sign, so a mirrored object gets the same shape as an
    // unmirrored one.
    const Vec3 scale = glm::abs(collider.object().transform().lossyScale());
    // A failed build leaves its reason in `problem`, so it does not count as the first time and is
    // not tried again until something it was built from changes.
    const bool firstTime = !part.shape && part.problem.empty();
    if (firstTime || shape != part.builtShape || scale != part.builtScale ||
        collider.isTrigger() != part.builtTrigger ||
        collider.reportsToTriggers() != part.builtMeetsTriggers) {
        // Must come before buildShape, which frees the old shape while a collision object or
        // compound could still point at it.
        unplace(part);
        buildShape(part, std::move(shape), scale);
    }
    // The shape is still good when only the body differs, so it is just moved to the new one.
    if (part.placement != Placement::None && part.body != body) unplace(part);
    if (part.placement == Placement::None) place(part, body);
}

void Parts::buildShape(ColliderPart& part, ColliderShape shape, const Vec3& scale) {
    part.builtShape = std::move(shape);
    part.builtScale = scale;
    part.builtTrigger = part.collider->isTrigger();
    part.builtMeetsTriggers = part.collider->reportsToTriggers();
    ShapeResult result = makeShape(part.builtShape, scale);
    part.shape = std::move(result.built);
    part.problem = std::move(result.problem);
}

void Parts::place(ColliderPart& part, BodyPart* body) {
    if (!part.shape) return refuse(part, body, part.problem);
    const bool mesh = part.builtShape.kind == ColliderShape::Kind::Mesh;
    if (mesh && part.builtTrigger) {
        return refuse(part, body,
                      "a mesh collider cannot be a trigger: a triangle surface has no inside "
                      "(use box colliders)");
    }
    if (!body) return placeOwn(part, nullptr, Placement::Static);
    if (mesh && !body->settings.kinematic) {
        return refuse(part, body,
                      "a mesh collider cannot move with a dynamic body; it takes no part while "
                      "the body is dynamic");
    }
    // Bullet's no-contact flag holds for a whole collision object, so a trigger inside the
    // compound could not pass through things while the solid members collide. It gets its own
    // object instead, as a mesh does.
    if (mesh || part.builtTrigger) return placeOwn(part, body, Placement::Follower);
    placeInCompound(part, *body);
}

void Parts::placeOwn(ColliderPart& part, BodyPart* body, Placement placement) {
    auto own = std::make_unique<btCollisionObject>();
    own->setCollisionShape(part.shape->shape.get());
    int flags = placement == Placement::Static ? btCollisionObject::CF_STATIC_OBJECT
                                               : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (part.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    own->setCollisionFlags(flags);
    // A static solid sleeps like Bullet's own static bodies, so resting bodies cost nothing
    // against it; triggers and followers stay awake to meet static and kinematic parts.
    const bool sleeps = placement == Placement::Static && !part.builtTrigger;
    own->forceActivationState(sleeps ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    part.tag = {body, &part, part.builtTrigger, part.builtMeetsTriggers};
    // The tag has to be in place before the object is added, as pairing reads it. It lives in the
    // part, whose address stays the same when the table is reordered.
    own->setUserPointer(&part.tag);
    part.pose = placement == Placement::Static ? colliderWorldPose(*part.collider)
                                               : poseOnBody(*part.collider, *body);
    own->setWorldTransform(colliderWorldPose(*part.collider));
    simulation_.world().addCollisionObject(own.get(), btBroadphaseProxy::DefaultFilter,
                                           btBroadphaseProxy::AllFilter);
    part.own = std::move(own);
    part.placement = placement;
    part.body = body;
    if (body) body->members.push_back(&part);
}

void Parts::placeInCompound(ColliderPart& part, BodyPart& body) {
    part.tag = {&body, &part, false, true};
    // A hit on a compound reports a child index; colliderAt gets from that child's tag back to the
    // collider.
    part.shape->shape->setUserPointer(&part.tag);
    part.pose = poseOnBody(*part.collider, body);
    body.compound->addChildShape(part.pose, part.shape->shape.get());
    body.rebuild = true;  // mass properties and pairs change with the shape
    part.placement = Placement::Compound;
    part.body = &body;
    body.members.push_back(&part);
}

// Refused counts as a placement, so the error is logged once and not at each sync. Being listed as
// a member gives the collider another try when the body changes kind: a mesh refused under a
// dynamic body is placed once the body is kinematic.
void Parts::refuse(ColliderPart& part, BodyPart* body, const std::string& why) {
    log_.error(describe(*part.collider) + " takes no part: " + why);
    part.placement = Placement::Refused;
    part.body = body;
    if (body) body->members.push_back(&part);
}

void Parts::unplace(ColliderPart& part) {
    switch (part.placement) {
        case Placement::None:
            return;
        case Placement::Refused:
            break;
        case Placement::Static:
        case Placement::Follower:
            simulation_.world().removeCollisionObject(part.own.get());
            part.own.reset();
            wake_ = true;
            break;
        case Placement::Compound:
            part.body->compound->removeChildShape(part.shape->shape.get());
            part.shape->shape->setUserPointer(nullptr);
            part.body->rebuild = true;
            wake_ = true;
            break;
    }
    // Follows the switch, which still needs the body to reach its compound.
    if (part.body) std::erase(part.body->members, &part);
    part.placement = Placement::None;
    part.body = nullptr;
    part.tag = {};
    changed_ = true;
}

// Each unplace also takes the part off the members list, so the loop works from the back until
// none is left rather than iterating over a list that changes.
void Parts::unplaceMembers(BodyPart& body) {
    while (!body.members.empty()) unplace(*body.members.back());
}

void Parts::poseCollider(ColliderPart& part) {
    switch (part.placement) {
        case Placement::Static: {
            const uint64_t stamp = part.collider->object().transform().chainStamp();
            // Spares colliders that have not moved the work of a new pose; the centre is compared
            // separately because it is a field of the collider, not of the transform.
            if (stamp == part.posedStamp && part.collider->center() == part.posedCenter) return;
            part.posedStamp = stamp;
            part.posedCenter = part.collider->center();
            const btTransform pose = colliderWorldPose(*part.collider);
            if (pose == part.pose) return;
            part.pose = pose;
            part.own->setWorldTransform(pose);
            // Brings the broadphase bounds to the new pose at once, without relying on the step to
            // refresh those of a sleeping object.
            simulation_.world().updateSingleAabb(part.own.get());
            wake_ = true;
            return;
        }
        case Placement::Compound: {
            const btTransform pose = poseOnBody(*part.collider, *part.body);
            if (pose == part.pose) return;
            part.pose = pose;
            btCompoundShape& compound = *part.body->compound;
            // The child is looked up by its shape because Bullet fills the gap of a removed child
            // with the last one, so a stored index would go wrong.
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                if (compound.getChildShape(i) == part.shape->shape.get()) {
                    compound.updateChildTransform(i, pose);
                }
            }
            part.body->rigid->activate(true);
            return;
        }
        case Placement::Follower:
            part.pose = poseOnBody(*part.collider, *part.body);
            // Uses the body's pose in the simulation, not the scene's: during a frame of several
            // steps a kinematic body may be only part of the way to its transform.
            part.own->setWorldTransform(part.body->rigid->getWorldTransform() * part.pose);
            return;
        case Placement::None:
        case Placement::Refused:
            return;
    }
}

// --- after a step ------------------------------------------------------------------------------

void Parts::beginStep() {
    // Belongs after sync has posed the bodies; a centre taken earlier would make a move by the
    // game look like travel during the step.
    for (auto& part : bodies_) {
        if (part->inWorld && part->dynamic()) part->sweepFrom = sweepCentre(*part->rigid);
    }
}

// A step can carry a body past a thin wall: at 60 m/s it covers 1.2 m in 0.02 s. This belongs
// after the simulation step and before writeBack, so that the objects receive the corrected
// result.
void Parts::stopFastBodiesAtWalls() {
    for (auto& part : bodies_) {
        if (part->inWorld && part->dynamic()) {
            stopAtStaticSolids(simulation_.world(), *part->rigid, part->sweepFrom);
        }
    }
}

void Parts::writeBack() {
    for (auto& part : bodies_) {
        if (!part->inWorld || part->settings.kinematic) continue;
        const btRigidBody& rigid = *part->rigid;
        RigidBody& body = *part->body;
        // Copied before the sleep test, so the velocity is also current for a body that has come
        // to rest.
        body.velocity_ = toEngine(rigid.getLinearVelocity());
        // A sleeping body has not moved, so its transform is left untouched.
        if (!rigid.isActive()) continue;
        const btTransform& pose = rigid.getWorldTransform();
        Transform& t = part->object->transform();
        t.setPositionAndRotation(toEngine(pose.getOrigin()), toEngine(pose.getRotation()));
        // What the transform reads back, so that only a move by the game counts as one.
        part->writtenPosition = t.position();
        part->writtenRotation = t.rotation();
        // Compound members move with the body, but followers are separate objects. Moving them
        // here keeps triggers on the body for whatever looks at the simulation before the next
        // sync.
        for (ColliderPart* member : part->members) {
            if (member->placement == Placement::Follower) {
                member->own->setWorldTransform(pose * member->pose);
            }
        }
    }
}

}  // namespace engine::physics_detail
