/*
 * Builds one of three trees from a kind number, which selects the trunk's size, the leaf colour
 * and the crown's construction. The trunk stands at the origin and the crown is its child,
 * modelled from its own origin and lifted by trunkHeight. A crown can therefore turn about the
 * point where it meets the trunk, and moving the trunk takes the crown along.
 */
#include "tools/assetgen/models/TreeModel.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "tools/assetgen/geometry/Lathe.h"
#include "tools/assetgen/geometry/Limb.h"
#include "tools/assetgen/models/Palette.h"
#include "tools/assetgen/texture/SceneryTextures.h"

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

struct TreeShape {
    float trunkHeight;  // where the crown's node sits
    float trunkRadius;
    engine::Color leaves;
};

// Indexed by kind, in the same order as the branches of crownMesh; a new kind needs an entry here,
// a branch there and a larger kTreeKinds.
const TreeShape kShapes[kTreeKinds] = {
    {1.6f, 0.22f, {0.16f, 0.36f, 0.18f, 1.0f}},
    {2.4f, 0.28f, {0.30f, 0.50f, 0.18f, 1.0f}},
    {1.8f, 0.20f, {0.36f, 0.56f, 0.20f, 1.0f}},
};

// A lumpy ball: a lathe sphere whose rings bulge by a fixed pattern, so each cluster differs.
void addLump(MeshBuilder& builder, Vec3 centre, float radius, int variant) {
    std::vector<Vec2> profile;
    constexpr int kSteps = 5;
    for (int i = 0; i <= kSteps; ++i) {
        // Goes from the bottom pole to the top one in five steps of 36 degrees.
        const float a = glm::radians(-90.0f + 180.0f * static_cast<float>(i) / kSteps);
        const float bulge = 1.0f + 0.08f * static_cast<float>((i * 7 + variant * 3) % 3 - 1);
        // The poles are set to exactly zero because the cosine of a rounded 90 degrees is not
        // quite zero, and the ball should close on the axis. Heights are scaled by 0.9, making it
        // slightly flat.
        profile.emplace_back(i == 0 || i == kSteps ? 0.0f : radius * std::cos(a) * bulge,
                             radius * std::sin(a) * 0.9f);
    }
    addLathe(builder, profile, 7, UvMap::tiled(1.5f), centre);
}

engine::Mesh crownMesh(int kind) {
    MeshBuilder builder;
    if (kind == 0) {
        // Three cones, each starting inside the one below.
        const float bases[] = {0.0f, 2.0f, 3.8f};
        const float radii[] = {2.4f, 1.9f, 1.3f};
        const float heights[] = {3.2f, 2.8f, 2.6f};
        // The overlap hides the joints: the first cone ends at 3.2 and the second starts at 2.0.
        // The last tip is at 3.8 + 2.6 = 6.4, or 8.0 above the ground with the 1.6 trunk.
        for (int i = 0; i < 3; ++i) {
            const Vec2 cone[] = {{0.0f, 0.0f}, {radii[i], 0.0f}, {0.0f, heights[i]}};
            addLathe(builder, cone, 9, UvMap::tiled(1.5f), {0.0f, bases[i], 0.0f});
        }
    } else if (kind == 1) {
        addLump(builder, {0.0f, 2.3f, 0.0f}, 2.4f, 0);
        addLump(builder, {1.4f, 1.7f, 0.6f}, 1.7f, 1);
        addLump(builder, {-1.3f, 1.9f, -0.5f}, 1.8f, 2);
        addLump(builder, {0.2f, 3.6f, -0.4f}, 1.5f, 3);
    } else {
        // Radius and height pairs from bottom to top, with radius 0 at both ends so that the shape
        // is closed.
        const Vec2 spire[] = {{0.0f, 0.0f}, {0.9f, 0.6f}, {1.3f, 2.8f},
                              {1.1f, 6.0f}, {0.5f, 8.4f}, {0.0f, 9.2f}};
        addLathe(builder, spire, 8, UvMap::tiled(1.5f), Vec3(0.0f));
    }
    return builder.finish("Crown");
}

}  // namespace

GltfModel buildTreeModel(int kind) {
    assert(kind >= 0 && kind < kTreeKinds);
    const TreeShape& shape = kShapes[kind];
    GltfModel model;
    const int bark = model.addMaterial(
        {"Bark", {1, 1, 1, 1}, model.addTexture({"bark", paintBark().png(), true}), 0.0f, 0.95f});
    const engine::Color l = shape.leaves;
    // The leaf colour is painted into the texture, so the material's own colour stays white and
    // does not tint it twice. The seed depends on the kind, and the same kind is always painted
    // from the same one.
    const int leaves = model.addMaterial(
        {"Leaves",
         {1, 1, 1, 1},
         model.addTexture(
             {"leaves", paintLeaves(l, 100u + static_cast<uint32_t>(kind)).png(), true}),
         0.0f,
         0.9f});
    MeshBuilder trunk;
    // The poplar's narrow crown gets a longer trunk inside it: 1.8 + 4.0 = 5.8, against 1.6 + 1.5
    // = 3.1 for the fir.
    const float top = shape.trunkHeight + (kind == 2 ? 4.0f : 1.5f);  // reaches into the crown
    addLimb(trunk, {Vec3(0.0f), {shape.trunkRadius * 1.2f, shape.trunkRadius * 1.2f}},
            {{0.0f, top, 0.0f}, {shape.trunkRadius * 0.5f, shape.trunkRadius * 0.5f}}, 7,
            UvMap::tiled(1.0f));
    const int trunkNode = model.addNode("Trunk", -1, Vec3(0.0f),
                                        model.addMesh({"Trunk", {{trunk.finish("Trunk"), bark}}}));
    // The position is relative to the trunk node, which is at the origin, so here it equals the
    // height above the ground.
    model.addNode("Crown", trunkNode, {0.0f, shape.trunkHeight, 0.0f},
                  model.addMesh({"Crown", {{crownMesh(kind), leaves}}}));
    return model;
}

}  // namespace assetgen
