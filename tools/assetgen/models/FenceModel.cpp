/*
 * Builds the model from one fence run centred on the origin; the post spacing equals the length,
 * so there is one gap and two posts, at x = -2 and x = 2.
 */
#include "tools/assetgen/models/FenceModel.h"

#include "tools/assetgen/models/FenceRun.h"
#include "tools/assetgen/models/Palette.h"

namespace assetgen {

GltfModel buildFenceModel() {
    GltfModel model;
    const int paint =
        model.addMaterial({"WhitePaint", linearColor(0.94f, 0.94f, 0.92f), -1, 0.0f, 0.6f});
    MeshBuilder builder;
    const float half = kFenceSegmentLength / 2.0f;
    addFenceRun(builder, {-half, 0.0f, 0.0f}, {half, 0.0f, 0.0f}, kFenceSegmentLength);
    model.addNode("Fence", -1, engine::Vec3(0.0f),
                  model.addMesh({"Fence", {{builder.finish("Fence"), paint}}}));
    return model;
}

}  // namespace assetgen
