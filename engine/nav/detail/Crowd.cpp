/*
 * Wraps a Detour crowd behind slot numbers. A slot comes from add and names the agent in the other
 * calls until remove frees it, after which a later add may hand it out again. Targets and motion
 * set between frames take effect in update, and position and velocity read what it left behind.
 */
#include "engine/nav/detail/Crowd.h"

#include <DetourCommon.h>
#include <glm/gtc/type_ptr.hpp>

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

dtCrowdAgentParams paramsFor(const AgentMotion& motion) {
    dtCrowdAgentParams p{};
    p.radius = motion.radius;
    p.height = motion.height;
    p.maxSpeed = motion.speed;
    p.maxAcceleration = motion.acceleration;
    // Neighbours and mesh edges within this range are steered around; a galloping horse
    // needs to see a few body lengths ahead.
    p.collisionQueryRange = motion.radius * 8.0f;
    // For a radius of 1 m, paths are shortened by looking up to 30 m ahead, against 8 m for
    // neighbours.
    p.pathOptimizationRange = motion.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Selects the avoidance set that create tunes at index 0; the two indices must stay the same.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

std::unique_ptr<Crowd> Crowd::create(NavMesh& mesh, int capacity, float maxAgentRadius, Log& log) {
    std::unique_ptr<Crowd> made(new Crowd());
    made->crowd_.reset(dtAllocCrowd());
    // The largest radius is fixed here because Detour sizes its neighbour grid and its mesh search
    // box from it, so wider agents need a new crowd.
    if (!made->crowd_ || !made->crowd_->init(capacity, maxAgentRadius, &mesh.detour())) {
        log.error("navigation: the crowd of " + std::to_string(capacity) +
                  " agents could not be set up (out of memory?)");
        return nullptr;
    }
    // Adaptive velocity sampling of medium quality: smooth enough for a pack of horses at
    // a fraction of the cost of the finest setting.
    dtObstacleAvoidanceParams avoidance = *made->crowd_->getObstacleAvoidanceParams(0);
    // The set was copied from Detour's own, so the fields not assigned here keep its defaults.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    made->crowd_->setObstacleAvoidanceParams(0, &avoidance);
    made->capacity_ = capacity;
    made->maxAgentRadius_ = maxAgentRadius;
    return made;
}

int Crowd::add(const Vec3& position, const AgentMotion& motion, const Vec3& velocity) {
    const dtCrowdAgentParams params = paramsFor(motion);
    const int slot = crowd_->addAgent(glm::value_ptr(position), &params);
    if (slot < 0) return slot;
    const float speed = glm::length(velocity);
    // Scales down to the agent's top speed and keeps the direction: (6, 0, 8) has length 10, so a
    // top speed of 5 gives (3, 0, 4). A zero velocity never reaches the division, as no speed is
    // negative.
    const Vec3 kept = speed > motion.speed ? velocity * (motion.speed / speed) : velocity;
    // Must follow addAgent, which starts every agent with zero velocity.
    dtVcopy(crowd_->getEditableAgent(slot)->vel, glm::value_ptr(kept));
    return slot;
}

void Crowd::remove(int slot) {
    crowd_->removeAgent(slot);
}

void Crowd::setMotion(int slot, const AgentMotion& motion) {
    const dtCrowdAgentParams params = paramsFor(motion);
    crowd_->updateAgentParameters(slot, &params);
}

void Crowd::moveTo(int slot, const MeshSpot& target) {
    crowd_->requestMoveTarget(slot, target.polygon, glm::value_ptr(target.point));
}

void Crowd::update(float seconds) {
    crowd_->update(seconds, nullptr);
}

Vec3 Crowd::position(int slot) const {
    return glm::make_vec3(agent(slot).npos);
}

Vec3 Crowd::velocity(int slot) const {
    return glm::make_vec3(agent(slot).vel);
}

bool Crowd::onMesh(int slot) const {
    // Detour leaves the old state in a freed slot, so `active` has to be tested too. An agent
    // crossing an off-mesh link also counts as on the mesh here.
    return agent(slot).active && agent(slot).state != DT_CROWDAGENT_STATE_INVALID;
}

bool Crowd::onLink(int slot) const {
    return agent(slot).active && agent(slot).state == DT_CROWDAGENT_STATE_OFFMESH;
}

}  // namespace engine::detail
