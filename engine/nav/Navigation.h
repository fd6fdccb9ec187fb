#pragma once
// Navigation for the world: builds a navigation mesh from the live NavSurfaces and moves every
// enabled NavAgent over it, keeping agents on the mesh and clear of each other.
//
// It is a world service (world.service<Navigation>()) and a frame system: agents advance in
// step 6 of the frame by the frame's game time, so nothing moves at a time scale of 0. A frame
// longer than kCatchUpSeconds is clamped to that length, the rest of the time dropped as the
// physics catch-up drops it, and advanced in one crowd update: steps of that length keep agents
// on the mesh and apart, so a long frame (a pause, a slow device) costs no more than a short one.
//
// The mesh is built when first needed (the next advance, or a query below) after the set of
// live NavSurfaces changed; rebuild() builds it at once. Enabled agents are placed on it at the
// next advance. Moving a surface, changing its mesh or switching objects below it is not
// noticed: call rebuild() after such a change. The mesh lies in world space. It is built on the
// main thread, in about 15 ms for a race track; the time is logged at debug level.
//
// With a folder of baked meshes (useBakedMeshes), a build first looks there for the mesh of the
// surfaces' scene and loads it when it was baked from the same walkable ground (the triangles
// gathered now, in world space) and the same settings, which gives the very mesh the build
// would; otherwise (no file, another input, a damaged file) it builds the mesh as above, saying
// why in one log line.
//
// Create it after the world (it registers itself there) and destroy it before the world, as
// locals declared in that order are. Once it is gone no NavAgent may be enabled in that world.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameClock.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class NavAgent;
class NavSurface;
class World;

namespace detail {
class Crowd;
class NavMesh;
struct WalkableTriangles;
struct AgentMotion;
}  // namespace detail

class Navigation : public FrameSystem {
public:
    // The most game time one frame advances agents by (the physics catch-up limit).
    static constexpr float kCatchUpSeconds =
        static_cast<float>(GameClock::kMaxPhysicsStepsPerFrame) * GameClock::kPhysicsStep;

    // How far (straight-line, metres) an agent's object may stand from the mesh when the agent
    // is placed (enabled, warped, or after a rebuild) and still be taken to the nearest mesh
    // point. An agent on the mesh keeps the mesh's agent radius (1 m by default) from the edge of
    // the walkable ground, so a body that comes down against a wall at that edge, or is still
    // a little off the ground when its jump ends, is well within 2 m of the mesh. Farther off,
    // it stands where the walkable ground does not reach: over a wall or beyond the edge, and
    // taking it to the mesh would pull it through whatever lies between.
    static constexpr float kPlaceReach = 2.0f;

    // Registers as the world's Navigation service and frame system, and takes over the
    // NavSurfaces and NavAgents already live. Invalid settings are logged and replaced by the
    // defaults.
    explicit Navigation(World& world, NavMeshSettings settings = {});
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    const NavMeshSettings& settings() const { return settings_; }

    // The folder of the scenes' baked meshes (see NavMeshBake.h); empty (the default) builds
    // every mesh at run time. Takes effect at the next build.
    void useBakedMeshes(std::filesystem::path folder) { bakedFolder_ = std::move(folder); }

    // Builds the mesh now from the live NavSurfaces. At the next advance every enabled agent is
    // placed again at the nearest mesh point to its object, keeping its destination and
    // velocity.
    void rebuild();
    // Whether there is a mesh (building it first if the walkable set changed), and its size.
    bool hasMesh();
    int polygonCount();

    // The nearest mesh point within maxDistance metres (straight-line) of `point`, if any.
    std::optional<Vec3> nearestPoint(const Vec3& point, float maxDistance);
    bool isOnMesh(const Vec3& point, float maxDistance) {
        return nearestPoint(point, maxDistance).has_value();
    }

    void advance(float gameSeconds) override;

private:
    friend class NavAgent;
    friend class NavSurface;

    void enroll(NavSurface& surface);
    void withdraw(NavSurface& surface);
    void enroll(NavAgent& agent);
    void withdraw(NavAgent& agent);
    // Sends an enrolled agent toward `point`; false (logged) when no mesh point is near it.
    bool steer(NavAgent& agent, const Vec3& point);
    // Builds the mesh if the walkable set changed.
    void ensureMesh();

    void build();
    // The baked mesh of the surfaces' scene, when it was baked from this ground and the settings.
    std::unique_ptr<detail::NavMesh> loadBaked(const detail::WalkableTriangles& ground);
    void unseatAll();
    void fitCrowd();
    void placeWaiting();
    void place(NavAgent& agent);
    // Takes an agent off the crowd, to be placed again at the next advance.
    void unseat(NavAgent& agent);
    std::optional<Vec3> meshPointNear(const Vec3& point, float reach) const;
    bool requestTarget(NavAgent& agent);
    // The agent's fields made safe for the crowd; a value out of range is logged once.
    detail::AgentMotion motionOf(NavAgent& agent);
    float checked(NavAgent& agent, float value, float lowest, float fallback, const char* field);
    void pushMotion();
    void moveObjects(float seconds);

    World& world_;
    NavMeshSettings settings_;
    std::filesystem::path bakedFolder_;
    std::vector<NavSurface*> surfaces_;
    std::vector<NavAgent*> agents_;
    std::unique_ptr<detail::NavMesh> mesh_;
    std::unique_ptr<detail::Crowd> crowd_;
    bool walkableChanged_ = true;
    bool agentsWaiting_ = false;
};

}  // namespace engine
