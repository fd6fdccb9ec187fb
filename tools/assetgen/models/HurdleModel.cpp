/*
 * Builds the hurdle from boxes. One post mesh serves both post nodes and one rail mesh all three
 * rail nodes, so a change to either shape shows in each copy. The nodes have no parent, which lets
 * a rail move without the rest.
 */
#include "tools/assetgen/models/HurdleModel.h"

#include <string>

#include "tools/assetgen/geometry/Extrusion.h"
#include "tools/assetgen/models/Palette.h"
#include "tools/assetgen/texture/SceneryTextures.h"

namespace assetgen {

using engine::Vec3;

namespace {

constexpr float kPostHeight = 1.15f;

engine::Mesh postMesh() {
    MeshBuilder builder;
    // Boxes are given by centre and half size, so this one stands on the ground and reaches
    // kPostHeight.
    addBox(builder, {0.0f, kPostHeight / 2.0f, 0.0f}, {0.07f, kPostHeight / 2.0f, 0.07f}, UvMap{});
    addBox(builder, {0.0f, kPostHeight + 0.025f, 0.0f}, {0.09f, 0.025f, 0.09f}, UvMap{});
    addBox(builder, {0.0f, 0.04f, 0.0f}, {0.06f, 0.04f, 0.45f}, UvMap{});  // the foot it stands on
    // Cups the rails rest in, on the inner face.
    for (float h : kHurdleRailHeights)
        addBox(builder, {0.0f, h - 0.06f, 0.0f}, {0.1f, 0.015f, 0.06f}, UvMap{});
    return builder.finish("Post");
}

}  // namespace

GltfModel buildHurdleModel() {
    GltfModel model;
    const int paint =
        model.addMaterial({"WhitePaint", linearColor(0.95f, 0.95f, 0.93f), -1, 0.0f, 0.6f});
    const int stripes =
        model.addMaterial({"RailStripes",
                           {1, 1, 1, 1},
                           model.addTexture({"stripes", paintRailStripes().png(), true}),
                           0.0f,
                           0.6f});
    const int post = model.addMesh({"Post", {{postMesh(), paint}}});
    const float half = kHurdleWidth / 2.0f;
    // Posts stand 5 cm beyond the rail's ends: the post's inner face is at 1.98, the cup's at 1.95
    // and the rail ends at 2.0, over the cup.
    model.addNode("Post0", -1, {-half - 0.05f, 0.0f, 0.0f}, post);
    model.addNode("Post1", -1, {half + 0.05f, 0.0f, 0.0f}, post);
    MeshBuilder rail;
    // The half height 0.045 matches the cups, whose tops are at h - 0.06 + 0.015.
    addBox(rail, Vec3(0.0f), {half, 0.045f, 0.045f}, UvMap::tiled(0.5f));
    const int railMesh = model.addMesh({"Rail", {{rail.finish("Rail"), stripes}}});
    for (int i = 0; i < 3; ++i) {
        model.addNode("Rail" + std::to_string(i), -1, {0.0f, kHurdleRailHeights[i], 0.0f},
                      railMesh);
    }
    return model;
}

}  // namespace assetgen
