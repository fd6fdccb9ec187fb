#include "engine/render/detail/FramePlan.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/render/Frustum.h"

namespace engine::render_detail {

const FramePlan& FramePlanner::plan(const World& world, float aspect,
                                    const ShadowFitSettings& shadows) {
    contents_.gather(world);
    plan_.camera = chooseCamera(world, contents_);
    plan_.sun = chooseSun(contents_);
    plan_.air = chooseAir(contents_);
    plan_.batch.clear();
    plan_.bursts.clear();
    plan_.shapesDrawn = 0;
    plan_.shapesCulled = 0;
    if (!plan_.camera) return plan_;

    CameraSetup& camera = *plan_.camera;
    camera.aimAt(aspect);
    if (plan_.sun.shadows) {
        plan_.shadow = fitShadow(camera, aspect, plan_.sun.travel, shadows);
    }
    const Frustum frustum(camera.viewProjection);
    const float margin = plan_.sun.shadows ? kShadowCasterMargin : 0.0f;
    for (const MeshShape* shape : contents_.shapes) addVisible(*shape, frustum, margin);
    plan_.batch.finish();
    plan_.bursts = contents_.bursts;
    return plan_;
}

void FramePlanner::addVisible(const MeshShape& shape, const Frustum& frustum, float margin) {
    MeshEntry& entry = meshes_.find(shape.mesh, [](const Mesh& mesh) {
        return MeshEntry{examineMesh(mesh), false};
    });
    if (!entry.facts.drawable) {
        if (!entry.reported) {
            log_.error("the mesh '" + shape.mesh->name + "' of '" + shape.object().path() +
                       "' is not drawn: " + entry.facts.problem);
            entry.reported = true;
        }
        return;
    }
    const Mat4 model = shape.transform().localToWorld();
    if (!frustum.mayContain(worldBox(entry.facts.lowest, entry.facts.highest, model), margin)) {
        ++plan_.shapesCulled;
        return;
    }
    ++plan_.shapesDrawn;
    plan_.batch.add(shape.mesh, shape.look, model);
}

void FramePlanner::forgetUnusedMeshes() {
    meshes_.sweep([](MeshEntry&) {});
}

}  // namespace engine::render_detail
