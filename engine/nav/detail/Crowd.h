#pragma once
// Private to engine/nav (includes DetourCrowd). The agents on one navigation mesh, steered
// together so they follow their paths and keep clear of each other.

#include <DetourCrowd.h>

#include <memory>

#include "engine/math/Math.h"
#include "engine/nav/detail/NavMesh.h"

namespace engine {

class Log;

namespace detail {

// What the crowd needs to know of one agent; all finite, none negative.
struct AgentMotion {
    float radius = 1.0f;
    float height = 2.0f;
    float speed = 0.0f;
    float acceleration = 0.0f;
};

class Crowd {
public:
    // Room for `capacity` agents of radius up to maxAgentRadius on `mesh`, which must outlive
    // the crowd. Null, logged, when Detour cannot set it up.
    static std::unique_ptr<Crowd> create(NavMesh& mesh, int capacity, float maxAgentRadius,
                                         Log& log);

    int capacity() const { return capacity_; }
    float maxAgentRadius() const { return maxAgentRadius_; }

    // Adds an agent at a point on the mesh, already moving at `velocity`. Returns its slot,
    // -1 when the crowd is full.
    int add(const Vec3& position, const AgentMotion& motion, const Vec3& velocity);
    void remove(int slot);
    void setMotion(int slot, const AgentMotion& motion);
    void moveTo(int slot, const MeshSpot& target);

    // Steers and moves every agent by `seconds` (> 0).
    void update(float seconds);

    Vec3 position(int slot) const;
    Vec3 velocity(int slot) const;
    bool onMesh(int slot) const;
    bool onLink(int slot) const;

private:
    struct FreeCrowd {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };

    Crowd() = default;
    const dtCrowdAgent& agent(int slot) const { return *crowd_->getAgent(slot); }

    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    int capacity_ = 0;
    float maxAgentRadius_ = 0.0f;
};

}  // namespace detail
}  // namespace engine
