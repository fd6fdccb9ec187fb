/*
 * Turns the enrolled surfaces into one navigation mesh, seats the enrolled agents in a crowd on
 * it, and copies the crowd's positions and velocities back to their objects. Enrolling only lists
 * a component and raises a flag; the work waits for the next advance or mesh query. Each advance
 * goes in a fixed order: mesh, crowd, placing, agent fields, crowd update, objects. The crowd is
 * made from the mesh, so it is dropped before the mesh is replaced, and the agents' velocities are
 * carried into the next crowd. An agent holds a crowd slot only while it is Placed.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/detail/BakedNavMeshFile.h"
#include "engine/nav/detail/Crowd.h"
#include "engine/nav/detail/NavMesh.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/WalkableGeometry.h"

namespace engine {

namespace {

// How far from the mesh a destination may be and still be taken to the nearest mesh point: a
// route point marked at head height, a point just past the edge ahead of a rider.
constexpr Vec3 kDestinationReach{4.0f, 8.0f, 4.0f};
// Crowds grow by doubling; small races never grow at all.
constexpr unsigned kMinCrowdCapacity = 16;
// The smallest radius accepted from an agent's field. A smaller one is not raised to this limit
// but replaced by the mesh's agent radius, so 0.01 becomes 1.0 with the default settings.
constexpr float kMinAgentRadius = 0.05f;
// Below this speed the direction of motion is noise and the yaw is left alone.
constexpr float kTurnMinSpeed = 0.1f;

// For log lines only: snprintf cuts the text off at the buffer's size, so huge coordinates lose
// their end rather than overrun it.
std::string text(const Vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

std::string text(float metres) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(metres));
    return buffer;
}

std::string nameOf(const NavAgent& agent) {
    return "NavAgent on '" + agent.object().path() + "'";
}

// The signed turn from one yaw to another, in (-180, 180].
float yawDifference(float from, float to) {
    // remainder takes away the nearest whole number of turns, so the result is the short way
    // round: from 170 to -170 the difference is -340, and the result is +20.
    return std::remainder(to - from, 360.0f);
}

}  // namespace

Navigation::Navigation(World& world, NavMeshSettings settings)
    : world_(world), settings_(settings) {
    // One bad value discards the whole set, so the defaults are never mixed with the caller's
    // numbers.
    if (!settings_.valid()) {
        world_.log().error("navigation: the mesh settings are out of range; using the defaults");
        settings_ = NavMeshSettings{};
    }
    world_.provide<Navigation>(*this);
    world_.addSystem(*this);
    // Objects loaded before the service existed.
    world_.forEachRoot([this](SceneObject& root) {
        // Only live components are taken over, as those enabled later enroll themselves. The test
        // of navigation_ keeps one that is already enrolled from being listed twice.
        for (NavSurface* surface : root.findInDescendants<NavSurface>()) {
            if (surface->isActiveAndEnabled() && !surface->navigation_) enroll(*surface);
        }
        for (NavAgent* agent : root.findInDescendants<NavAgent>()) {
            if (agent->isActiveAndEnabled() && !agent->navigation_) enroll(*agent);
        }
    });
}

Navigation::~Navigation() {
    // Surfaces and agents may outlive the service. With the pointer cleared, a surface disabled
    // later finds no service to withdraw from.
    for (NavSurface* surface : surfaces_) surface->navigation_ = nullptr;
    for (NavAgent* agent : agents_) {
        agent->navigation_ = nullptr;
        agent->slot_ = -1;
        agent->placement_ = NavAgent::Placement::Waiting;
        agent->velocity_ = Vec3(0.0f);
    }
    crowd_.reset();
    world_.removeSystem(*this);
    world_.withdraw(*this);
}

// --- enrolment ---------------------------------------------------------------------------------

void Navigation::enroll(NavSurface& surface) {
    surface.navigation_ = this;
    surfaces_.push_back(&surface);
    // Only marks the mesh as out of date, so a scene that enables many surfaces in a row pays for
    // one build, at the next advance or query.
    walkableChanged_ = true;
}

void Navigation::withdraw(NavSurface& surface) {
    std::erase(surfaces_, &surface);
    surface.navigation_ = nullptr;
    walkableChanged_ = true;
}

void Navigation::enroll(NavAgent& agent) {
    agent.navigation_ = this;
    // carriedVelocity_ is left alone here: it holds the speed saved when the agent was withdrawn,
    // and place() hands it to the crowd.
    agent.slot_ = -1;
    agent.placement_ = NavAgent::Placement::Waiting;
    agents_.push_back(&agent);
    agentsWaiting_ = true;
}

// Unlike withdraw(), this does not save the crowd's velocity. place() cleared carriedVelocity_
// when it seated the agent, so a seated agent that is unseated starts again at rest.
void Navigation::unseat(NavAgent& agent) {
    if (agent.slot_ >= 0) crowd_->remove(agent.slot_);
    agent.slot_ = -1;
    agent.velocity_ = Vec3(0.0f);
    agent.placement_ = NavAgent::Placement::Waiting;
    agentsWaiting_ = true;
}

void Navigation::withdraw(NavAgent& agent) {
    if (agent.slot_ >= 0) {
        // The velocity must be read before the slot is given up; it is what lets the agent run on
        // when it is enabled again.
        agent.carriedVelocity_ = crowd_->velocity(agent.slot_);
        crowd_->remove(agent.slot_);
    }
    agent.slot_ = -1;
    agent.velocity_ = Vec3(0.0f);
    agent.navigation_ = nullptr;
    std::erase(agents_, &agent);
}

// --- the mesh ----------------------------------------------------------------------------------

void Navigation::rebuild() {
    build();
}

bool Navigation::hasMesh() {
    ensureMesh();
    return mesh_ != nullptr;
}

int Navigation::polygonCount() {
    ensureMesh();
    return mesh_ ? mesh_->polygonCount() : 0;
}

std::optional<Vec3> Navigation::nearestPoint(const Vec3& point, float maxDistance) {
    // The distance test is written as a negation so that NaN is refused along with negative
    // values. An infinite distance passes.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) ||
        !(maxDistance >= 0.0f)) {
        world_.log().error("navigation: nearest point to " + text(point) + " within " +
                           std::to_string(maxDistance) + " m asked; no such query");
        return std::nullopt;
    }
    ensureMesh();
    if (!mesh_) return std::nullopt;
    return meshPointNear(point, maxDistance);
}

std::optional<Vec3> Navigation::meshPointNear(const Vec3& point, float reach) const {
    // The search covers a box reaching this far along each axis, and its corners lie farther away
    // than `reach`. The distance test cuts it down to a sphere: with a reach of 2, a point 1.5 m
    // off in both x and z is 2.12 m away and is refused. mesh_ must exist.
    const std::optional<detail::MeshSpot> spot = mesh_->nearest(point, Vec3(reach));
    if (!spot || glm::distance(spot->point, point) > reach) return std::nullopt;
    return spot->point;
}

void Navigation::ensureMesh() {
    if (walkableChanged_) build();
}

void Navigation::build() {
    // Cleared before the work starts, so a build that yields no mesh is not repeated every frame;
    // the next try comes when a surface enrolls or withdraws, or with rebuild().
    walkableChanged_ = false;
    // Must come before the mesh is released: it reads the agents' velocities from the crowd, then
    // drops the crowd that was made from this mesh.
    unseatAll();
    for (NavAgent* agent : agents_) agent->placement_ = NavAgent::Placement::Waiting;
    mesh_.reset();

    // The time logged below starts here, so it also covers gathering the triangles and any failed
    // attempt to load a baked mesh.
    const auto start = std::chrono::steady_clock::now();
    const detail::WalkableTriangles ground =
        detail::gatherWalkableTriangles(surfaces_, world_.log());
    if (ground.triangleCount() == 0) {
        world_.log().warning(
            "navigation: no live NavSurface has a mesh to walk on; agents stay where they are");
        return;
    }
    const char* how = "loaded";
    // The ground is gathered even when a baked mesh exists, because its fingerprint decides
    // whether that file still fits.
    mesh_ = loadBaked(ground);
    if (!mesh_) {
        how = "built";
        mesh_ = detail::buildNavMesh(ground, settings_, world_.log());
    }
    if (!mesh_) return;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    world_.log().debug("navigation mesh: " + std::to_string(mesh_->polygonCount()) +
                       " polygons from " + std::to_string(ground.triangleCount()) +
                       " triangles of " + std::to_string(surfaces_.size()) + " surfaces " + how +
                       " in " + std::to_string(took.count()) + " ms");
}

std::unique_ptr<detail::NavMesh> Navigation::loadBaked(const detail::WalkableTriangles& ground) {
    if (bakedFolder_.empty()) return nullptr;
    // front() needs at least one surface. build() calls this only when triangles were gathered,
    // and those come from the surfaces.
    const Scene* scene = surfaces_.front()->object().scene();
    const bool oneScene = std::all_of(
        surfaces_.begin(), surfaces_.end(),
        [scene](const NavSurface* surface) { return surface->object().scene() == scene; });
    if (!scene || !oneScene) {
        world_.log().debug(
            "navigation mesh: the NavSurfaces are not all of one scene, so no baked mesh fits "
            "them; building the mesh now");
        return nullptr;
    }
    // The fingerprint covers both the triangles and the settings, so a change to either one makes
    // the file unfit and build() falls back to building.
    return detail::loadBakedNavMesh(bakedNavMeshFile(bakedFolder_, scene->name()),
                                    detail::navMeshInputFingerprint(ground, settings_),
                                    world_.log());
}

// --- the crowd ---------------------------------------------------------------------------------

void Navigation::unseatAll() {
    for (NavAgent* agent : agents_) {
        if (agent->placement_ != NavAgent::Placement::Placed) continue;
        // Saved while the crowd still exists. No slot is removed one by one, since the whole crowd
        // goes below.
        agent->carriedVelocity_ = crowd_->velocity(agent->slot_);
        agent->slot_ = -1;
        agent->placement_ = NavAgent::Placement::Waiting;
        agentsWaiting_ = true;
    }
    crowd_.reset();
}

void Navigation::fitCrowd() {
    if (agents_.empty()) return;
    // Starts from the mesh's agent radius, so the crowd is made for at least that size even when
    // all its agents are smaller.
    float radius = settings_.agentRadius;
    for (NavAgent* agent : agents_) radius = std::max(radius, motionOf(*agent).radius);
    const size_t needed = agents_.size();
    // A crowd that is large enough is kept, so it does not shrink when agents leave or their
    // radius drops.
    if (crowd_ && needed <= static_cast<size_t>(crowd_->capacity()) &&
        radius <= crowd_->maxAgentRadius()) {
        return;
    }
    unseatAll();
    // Rounded up to a power of two, with 16 as the least: 5 agents get room for 16, and 17 agents
    // get room for 32.
    const unsigned capacity = std::max(kMinCrowdCapacity, std::bit_ceil(unsigned(needed)));
    crowd_ = detail::Crowd::create(*mesh_, static_cast<int>(capacity), radius, world_.log());
    if (crowd_) return;
    // Logged by create; the agents stay put rather than retry every frame.
    for (NavAgent* agent : agents_) agent->placement_ = NavAgent::Placement::Off;
    agentsWaiting_ = false;
}

void Navigation::placeWaiting() {
    agentsWaiting_ = false;
    if (!crowd_) return;
    for (NavAgent* agent : agents_) {
        // Agents that are Off are passed over, so one with no mesh point near is not searched for
        // again every frame.
        if (agent->placement_ == NavAgent::Placement::Waiting) place(*agent);
    }
}

void Navigation::place(NavAgent& agent) {
    const Vec3 standing = agent.transform().position();
    const std::optional<Vec3> spot = meshPointNear(standing, kPlaceReach);
    agent.noMeshPointNear_ = !spot;
    if (!spot) {
        agent.placement_ = NavAgent::Placement::Off;
        // Its owner hears of it through noMeshPointNear() and decides what it means.
        world_.log().debug(nameOf(agent) + " stands at " + text(standing) +
                           ", with no mesh point within " + text(kPlaceReach) +
                           " m; it stays off the mesh");
        return;
    }
    world_.log().debug(nameOf(agent) + " placed on the mesh at " + text(*spot) + ", " +
                       text(glm::distance(*spot, standing)) + " m from where it stood");
    // Joins with the velocity saved when it last left a crowd, or at rest if none was saved.
    agent.slot_ = crowd_->add(*spot, motionOf(agent), agent.carriedVelocity_);
    if (agent.slot_ < 0) {  // fitCrowd made room, so Detour refused the agent itself
        agent.placement_ = NavAgent::Placement::Off;
        world_.log().error(nameOf(agent) + " could not join the crowd");
        return;
    }
    agent.placement_ = NavAgent::Placement::Placed;
    // Used up now; left in place, it would give the agent this old speed again after a warp.
    agent.carriedVelocity_ = Vec3(0.0f);
    agent.velocity_ = crowd_->velocity(agent.slot_);
    // A destination set while the agent was waiting was stored unchecked; this is where it first
    // meets the mesh.
    if (agent.hasDestination_) requestTarget(agent);
}

bool Navigation::requestTarget(NavAgent& agent) {
    Vec3 aim = agent.destination_;
    if (!agent.brakesBeforeDestination) {
        // The crowd slows an agent down over the last two radii before its target; aiming that
        // far past the point keeps full speed up to it (the agent is sent a new one soon).
        Vec3 ahead = aim - agent.transform().position();
        // Only the direction across the ground counts, so a point marked at head height does not
        // push the aim upward.
        ahead.y = 0.0f;
        // With a radius of 1, a point 5 m ahead is aimed at 7 m ahead. The length test avoids
        // normalizing a zero vector, which would give NaN, when the agent stands on its point.
        if (glm::length(ahead) > 0.01f) aim += glm::normalize(ahead) * (2.0f * agent.radius);
        // Past the edge of the ground the extended aim may have no mesh near it although the point
        // itself does, so the point is used instead.
        if (!mesh_->nearest(aim, kDestinationReach)) aim = agent.destination_;
    }
    const std::optional<detail::MeshSpot> spot = mesh_->nearest(aim, kDestinationReach);
    if (!spot) {
        if (!agent.warnedDestination_) {
            world_.log().warning(nameOf(agent) + ": the destination " + text(agent.destination_) +
                                 " is not near the navigation mesh; it keeps its course");
        }
        agent.warnedDestination_ = true;
        return false;
    }
    agent.warnedDestination_ = false;
    crowd_->moveTo(agent.slot_, *spot);
    return true;
}

bool Navigation::steer(NavAgent& agent, const Vec3& point) {
    // Not building here: a destination set while a scene is still coming to life must not
    // build a mesh that lacks the surfaces enabled after it. A pending build asks again.
    if (agent.placement_ != NavAgent::Placement::Placed) {
        // Checked against the mesh once the agent is placed.
        agent.destination_ = point;
        agent.hasDestination_ = true;
        return true;
    }
    // requestTarget() reads the destination from the agent, so the new one is stored first and the
    // old one put back if it is refused.
    const Vec3 previous = agent.destination_;
    const bool hadDestination = agent.hasDestination_;
    agent.destination_ = point;
    if (requestTarget(agent)) {
        agent.hasDestination_ = true;
        return true;
    }
    agent.destination_ = previous;
    agent.hasDestination_ = hadDestination;
    return false;
}

float Navigation::checked(NavAgent& agent, float value, float lowest, float fallback,
                          const char* field) {
    if (std::isfinite(value) && value >= lowest) return value;
    // All fields of an agent share this flag: after the first warning, other bad fields are
    // replaced without a log line.
    if (!agent.warnedFields_) {
        world_.log().warning(nameOf(agent) + ": " + field + " " + std::to_string(value) +
                             " is out of range; using " + std::to_string(fallback));
    }
    agent.warnedFields_ = true;
    return fallback;
}

detail::AgentMotion Navigation::motionOf(NavAgent& agent) {
    detail::AgentMotion motion;
    motion.radius = checked(agent, agent.radius, kMinAgentRadius, settings_.agentRadius, "radius");
    motion.height = settings_.agentHeight;
    // A bad speed or acceleration falls back to 0, so the agent stops instead of moving at a
    // guessed rate.
    motion.speed = checked(agent, agent.speed, 0.0f, 0.0f, "speed");
    motion.acceleration = checked(agent, agent.acceleration, 0.0f, 0.0f, "acceleration");
    return motion;
}

// --- advancing ---------------------------------------------------------------------------------

void Navigation::advance(float gameSeconds) {
    if (!(gameSeconds > 0.0f)) return;  // paused (and never a NaN into the crowd)
    if (agents_.empty()) return;        // a scene without agents needs no mesh
    ensureMesh();
    if (!mesh_) return;
    fitCrowd();  // an agent's radius may have grown past what the crowd was made for
    if (agentsWaiting_) placeWaiting();
    if (!crowd_) return;
    // After placing and before the update, so changes made to the fields this frame already count
    // in this step.
    pushMotion();
    // The same shortened time also limits the turn in moveObjects(), so a long frame does not
    // swing an agent round at once.
    const float covered = std::min(gameSeconds, kCatchUpSeconds);
    crowd_->update(covered);
    moveObjects(covered);
}

void Navigation::pushMotion() {
    for (NavAgent* agent : agents_) {
        if (agent->placement_ == NavAgent::Placement::Placed) {
            crowd_->setMotion(agent->slot_, motionOf(*agent));
        }
    }
}

void Navigation::moveObjects(float seconds) {
    for (NavAgent* agent : agents_) {
        if (agent->placement_ != NavAgent::Placement::Placed) continue;
        const Vec3 velocity = crowd_->velocity(agent->slot_);
        agent->velocity_ = velocity;
        Transform& transform = agent->transform();
        // Written every advance, so while an agent is placed the crowd decides where its object
        // stands, and a position set from elsewhere is overwritten.
        transform.setPosition(crowd_->position(agent->slot_));

        const Vec3 facing = transform.forward();
        // An object facing almost straight up or down has no usable heading. Skipping here drops
        // only the turn; the position is already set.
        if (std::hypot(velocity.x, velocity.z) < kTurnMinSpeed ||
            std::hypot(facing.x, facing.z) < 1e-3f) {
            continue;
        }
        const float turningSpeed =
            checked(*agent, agent->turningSpeed, 0.0f, 0.0f, "turning speed");
        // atan2(x, z) gives yaw in the engine's convention: 0 along +Z and 90 along +X, growing to
        // the right.
        const float wanted = yawDifference(glm::degrees(std::atan2(facing.x, facing.z)),
                                           glm::degrees(std::atan2(velocity.x, velocity.z)));
        // At 180 degrees per second, a step of 0.02 s allows 3.6 degrees, so a wanted turn of 90
        // degrees is spread over 25 such steps.
        const float limit = turningSpeed * seconds;
        const float turn = std::clamp(wanted, -limit, limit);
        if (turn != 0.0f) {
            // Multiplied on the left, the turn is about the world's up axis, so it adds to the yaw
            // and keeps the object's pitch and roll.
            transform.setRotation(glm::angleAxis(glm::radians(turn), axes::up) *
                                  transform.rotation());
        }
    }
}

}  // namespace engine
