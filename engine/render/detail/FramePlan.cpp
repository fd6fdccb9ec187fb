/*
 * Turns a world into one frame's draw lists. Each call to plan picks the camera, sun and air, fits
 * the shadow map when the sun casts shadows, and sends each shape through addVisible, which feeds
 * the merged batch, the see-through list or the culled count. The results live in a single plan
 * reused from call to call, so the returned reference shows the newest frame only.
 */
#include "engine/render/detail/FramePlan.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/render/Frustum.h"
#include "engine/render/ViewMath.h"

namespace engine::render_detail {

namespace {

// The part of the camera's view that gets shadows.
Frustum shadowedView(const CameraSetup& camera, float aspect, const ShadowFitSettings& shadows) {
    // The lower bound keeps the far plane beyond the near one, so the projection stays invertible:
    // near 0.1 with a shadow distance of 0 gives 0.101.
    const float farPlane =
        std::clamp(shadows.distance, camera.lens.nearPlane * 1.01f, camera.lens.farPlane);
    return Frustum(
        perspectiveProjection(camera.lens.fieldOfView, aspect, camera.lens.nearPlane, farPlane) *
        camera.view);
}

}  // namespace

const FramePlan& FramePlanner::plan(const World& world, float aspect,
                                    const ShadowFitSettings& shadows) {
    contents_.gather(world);
    plan_.camera = chooseCamera(world, contents_);
    plan_.sun = chooseSun(contents_);
    plan_.air = chooseAir(contents_);
    plan_.batch.clear();
    plan_.bursts.clear();
    plan_.seeThrough.clear();
    plan_.shapesDrawn = 0;
    plan_.shapesCulled = 0;
    // The lists are already emptied here, so a world without a camera yields no shapes; the shadow
    // fit is left from an earlier frame.
    if (!plan_.camera) return plan_;

    CameraSetup& camera = *plan_.camera;
    camera.aimAt(aspect);
    const Frustum view(camera.viewProjection);
    // Stays empty when the sun has no shadows, which makes every casts test in addVisible false.
    std::optional<SunReach> sun;
    if (plan_.sun.shadows) {
        plan_.shadow = fitShadow(camera, aspect, plan_.sun.travel, shadows);
        sun.emplace(SunReach{Frustum(plan_.shadow.viewProjection),
                             shadowedView(camera, aspect, shadows),
                             plan_.sun.travel * shadows.casterReach});
    }
    for (const MeshShape* shape : contents_.shapes) addVisible(*shape, view, sun);
    plan_.batch.finish();
    std::sort(plan_.seeThrough.begin(), plan_.seeThrough.end(),
              [](const SeeThroughSurface& a, const SeeThroughSurface& b) {
                  return a.distance > b.distance;
              });
    plan_.bursts = contents_.bursts;
    return plan_;
}

void FramePlanner::addVisible(const MeshShape& shape, const Frustum& view,
                              const std::optional<SunReach>& sun) {
    MeshEntry& entry = meshes_.find(shape.mesh, [](const Mesh& mesh) {
        return MeshEntry{examineMesh(mesh), false};
    });
    if (!entry.facts.drawable) {
        if (!entry.reported) {
            log_.error("the mesh '" + shape.mesh->name + "' of '" + shape.object().path() +
                       "' is not drawn: " + entry.facts.problem);
            // Kept with the cached entry, so a bad mesh is logged once and not every frame.
            entry.reported = true;
        }
        return;
    }
    const Mat4 model = shape.transform().localToWorld();
    const WorldBox box = worldBox(entry.facts.lowest, entry.facts.highest, model);
    const bool casts = shape.castsShadow && sun && sun->view.mayContain(box) &&
                       sun->shadowed.mayMeet(box, sun->shadowThrow);
    Passes passes{view.mayContain(box), casts};
    const float opacity = std::clamp(shape.opacity, 0.0f, 1.0f);
    // At opacity 0.4 a visible caster goes into both lists: blended in seeThrough, shadow only in
    // the batch. It still counts as one shape drawn.
    const bool seenThrough = opacity < 1.0f && opacity > 0.0f && passes.lit;
    // A see-through shape is drawn apart from the merged solids; an unseen one only casts.
    if (opacity < 1.0f) passes.lit = false;
    if (!passes.lit && !passes.shadow && !seenThrough) {
        ++plan_.shapesCulled;
        return;
    }
    ++plan_.shapesDrawn;
    if (seenThrough) {
        const float distance =
            glm::distance((box.lowest + box.highest) * 0.5f, plan_.camera->position);
        plan_.seeThrough.push_back(
            {{shape.mesh, shape.look.picture, shape.look.color, model, {true, false}},
             opacity,
             distance});
    }
    // With both passes off, as for a see-through shape that casts nothing, the batch ignores this
    // call.
    plan_.batch.add(shape.mesh, shape.look, model, passes);
}

void FramePlanner::forgetUnusedMeshes() {
    meshes_.sweep([](MeshEntry&) {});
}

}  // namespace engine::render_detail
