#pragma once
// Everything a frame draws, worked out on the CPU before any GL call: the camera, sun and air,
// the shadow map's placement, and the visible shapes culled and batched. Kept apart from GL so
// tests can check culling and batching without a window.

#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/SceneContents.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ViewSetup.h"
#include "engine/render/detail/MeshFacts.h"
#include "engine/render/detail/SceneBatch.h"
#include "engine/render/detail/SharedCache.h"

namespace engine {
class Log;
class World;
}  // namespace engine

namespace engine::render_detail {

struct FramePlan {
    std::optional<CameraSetup> camera;  // none: only the sky's horizon colour is drawn
    SunSetup sun;
    AirSetup air;
    ShadowFit shadow;
    SceneBatch batch;
    std::vector<const ParticleBurst*> bursts;
    std::vector<SeeThroughSurface> seeThrough;  // far to near
    size_t shapesDrawn = 0;
    size_t shapesCulled = 0;
};

// A shape is drawn in the lit pass when it may be in the camera's view, and into the shadow map
// when it may be in the sun's view of the shadowed part and its shadow, cast as far as the
// shadow map reaches toward the sun, may fall into the camera's view; culled when in neither.
class FramePlanner {
public:
    explicit FramePlanner(Log& log) : log_(log) {}

    const FramePlan& plan(const World& world, float aspect, const ShadowFitSettings& shadows);
    void forgetUnusedMeshes();

private:
    struct MeshEntry {
        MeshFacts facts;
        bool reported = false;
    };
    // What the sun sees of the shadowed part, that part of the camera's view, and how far and
    // which way casters throw shadows.
    struct SunReach {
        Frustum view;
        Frustum shadowed;
        Vec3 shadowThrow;
    };
    void addVisible(const MeshShape& shape, const Frustum& view,
                    const std::optional<SunReach>& sun);

    Log& log_;
    SceneContents contents_;
    SharedCache<Mesh, MeshEntry> meshes_;
    FramePlan plan_;
};

}  // namespace engine::render_detail
