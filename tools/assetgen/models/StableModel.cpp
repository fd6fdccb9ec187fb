/*
 * Assembles the stable yard from boxes, extrusions and fence runs, in metres with the stalls
 * facing +Z. The constants and roofHeightAt are shared by the mesh helpers, so walls, posts and
 * beam stay under one roof line when a dimension changes. Each helper fills its own MeshBuilder
 * and returns a finished mesh. buildStableModel creates the materials first, because the meshes
 * refer to them by index, then hangs everything on top-level nodes.
 */
#include "tools/assetgen/models/StableModel.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/geometry/Extrusion.h"
#include "tools/assetgen/models/FenceRun.h"
#include "tools/assetgen/models/GroundPatch.h"
#include "tools/assetgen/models/Palette.h"
#include "tools/assetgen/texture/SceneryTextures.h"

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kHalfLength = kStableStalls * kStallWidth / 2.0f;
constexpr float kBack = -4.4f;
constexpr float kRoofBack = -4.7f;
constexpr float kRoofFront = 1.7f;
constexpr float kRoofHighY = 3.7f;
constexpr float kRoofLowY = 2.85f;
constexpr float kYardFront = 16.0f;
constexpr float kYardHalfWidth = 17.0f;

// Linear interpolation between the back and front edges: z = -4.7 gives 3.7, z = 1.7 gives 2.85,
// and the posts at z = 1.4 get about 2.89. Nothing is clamped, so a z beyond the edges continues
// the same slope.
float roofHeightAt(float z) {
    return kRoofHighY + (z - kRoofBack) * (kRoofLowY - kRoofHighY) / (kRoofFront - kRoofBack);
}

engine::Mesh wallsMesh() {
    MeshBuilder b;
    const UvMap planks = UvMap::tiled(1.0f);
    // Boxes are given as a centre and half sizes: this one spans z from -4.6 to -4.4, so its inner
    // face lies exactly on kBack.
    addBox(b, {0.0f, 1.7f, kBack - 0.1f}, {kHalfLength + 0.2f, 1.7f, 0.1f}, planks);
    // End walls follow the roof's slope: the outline is drawn in (z, y) and turned to face X.
    const Vec2 gable[] = {{kBack - 0.2f, 0.0f},
                          {0.3f, 0.0f},
                          {0.3f, roofHeightAt(0.3f)},
                          {kBack - 0.2f, roofHeightAt(kBack - 0.2f)}};
    // The walls are 0.2 thick and centred 0.1 outside the stalls, which leaves their inner faces
    // at x = -14.4 and 14.4 and the end stalls at full width.
    for (float x : {-kHalfLength - 0.1f, kHalfLength + 0.1f}) {
        // A quarter turn about -Y takes local +X to +Z and local +Z to -X.
        b.setPlacement(glm::rotate(glm::translate(engine::Mat4(1.0f), Vec3(x, 0.0f, 0.0f)),
                                   glm::radians(-90.0f), Vec3(0.0f, 1.0f, 0.0f)));
        addExtrusion(b, gable, -0.1f, 0.1f, planks);
        // Without this the partitions below would be turned and shifted along with the end wall.
        b.resetPlacement();
    }
    // Partitions between the stalls: solid boards, open towards the front.
    for (int i = 1; i < kStableStalls; ++i) {
        // Starts at 1 and stops before kStableStalls because the end walls already close the outer
        // stalls: i = 1 gives -14.4 + 3.6 = -10.8.
        const float x = -kHalfLength + kStallWidth * static_cast<float>(i);
        // Runs from the back wall at z = -4.4 to z = -0.4: the centre is -2.4 and the half length
        // 2.0.
        addBox(b, {x, 1.1f, (kBack - 0.4f) / 2.0f}, {0.05f, 1.1f, (-0.4f - kBack) / 2.0f}, planks);
    }
    return b.finish("Walls");
}

engine::Mesh trimMesh() {
    MeshBuilder b;
    // Posts along the front of the overhang, and a beam under the roof's edge.
    const float postZ = kRoofFront - 0.3f;
    // Inclusive, unlike the partition loop: eight stalls need nine posts, from x = -14.4 to x =
    // 14.4.
    for (int i = 0; i <= kStableStalls; ++i) {
        const float x = -kHalfLength + kStallWidth * static_cast<float>(i);
        const float h = roofHeightAt(postZ);
        addBox(b, {x, h / 2.0f, postZ}, {0.08f, h / 2.0f, 0.08f}, UvMap{});
        addBox(b, {x, 2.3f, -0.35f}, {0.07f, 0.07f, 0.06f}, UvMap{});  // the partition's end post
    }
    // Lowered by its own half height, so the beam's top is level with the tops of the posts.
    addBox(b, {0.0f, roofHeightAt(postZ) - 0.1f, postZ}, {kHalfLength + 0.1f, 0.1f, 0.09f},
           UvMap{});
    return b.finish("Trim");
}

engine::Mesh roofMesh() {
    MeshBuilder b;
    const float slope = std::atan((kRoofHighY - kRoofLowY) / (kRoofFront - kRoofBack));
    // The length along the slope, so that the tilted box still covers the full depth: 6.4 /
    // cos(7.6 degrees) is about 6.46.
    const float run = (kRoofFront - kRoofBack) / std::cos(slope);
    // Raised by the slab's half thickness, which puts its underside, not its middle, on the line
    // that roofHeightAt describes.
    const Vec3 middle(0.0f, (kRoofHighY + kRoofLowY) / 2.0f + 0.06f,
                      (kRoofFront + kRoofBack) / 2.0f);
    // A positive turn about +X tips the front (+Z) down.
    b.setPlacement(
        glm::rotate(glm::translate(engine::Mat4(1.0f), middle), slope, Vec3(1.0f, 0.0f, 0.0f)));
    addBox(b, Vec3(0.0f), {kHalfLength + 0.5f, 0.06f, run / 2.0f}, UvMap::tiled(2.0f));
    return b.finish("Roof");
}

// Four runs go round the yard from one side of the shed to the other. The two front runs stop at x
// = -3 and x = 3, leaving a 6 m opening.
engine::Mesh fenceMesh() {
    MeshBuilder b;
    const float x = kYardHalfWidth;
    const float z = kYardFront;
    addFenceRun(b, {-x, 0.0f, 0.5f}, {-x, 0.0f, z}, 3.0f);
    addFenceRun(b, {-x, 0.0f, z}, {-3.0f, 0.0f, z}, 3.0f);
    addFenceRun(b, {3.0f, 0.0f, z}, {x, 0.0f, z}, 3.0f);
    addFenceRun(b, {x, 0.0f, z}, {x, 0.0f, 0.5f}, 3.0f);
    return b.finish("Fence");
}

}  // namespace

GltfModel buildStableModel() {
    GltfModel model;
    const int planks = model.addMaterial({"Planks",
                                          {1, 1, 1, 1},
                                          model.addTexture({"planks", paintPlanks().png(), true}),
                                          0.0f,
                                          0.85f});
    const int roof = model.addMaterial({"RoofTiles",
                                        {1, 1, 1, 1},
                                        model.addTexture({"roof", paintRoofTiles().png(), true}),
                                        0.0f,
                                        0.8f});
    // The texture index is kept because the straw uses the same picture, told apart only by its
    // material's colour.
    const int sandTexture = model.addTexture({"sand", paintSand().png(), true});
    const int sand = model.addMaterial({"Sand", {1, 1, 1, 1}, sandTexture, 0.0f, 0.95f});
    const int straw =
        model.addMaterial({"Straw", linearColor(1.0f, 0.88f, 0.55f), sandTexture, 0.0f, 0.95f});
    const int grass = addTiledMaterial(model, "Grass", "grass", paintGrass());
    const int paint =
        model.addMaterial({"WhitePaint", linearColor(0.94f, 0.94f, 0.92f), -1, 0.0f, 0.6f});

    model.addNode(
        "Barn", -1, Vec3(0.0f),
        model.addMesh(
            {"Barn",
             {{wallsMesh(), planks},
              {roofMesh(), roof},
              {trimMesh(), paint},
              {flatGround("StallFloor", {-kHalfLength, kBack}, {kHalfLength, 0.0f}, 0.02f, 1.5f),
               straw}}}));
    // The sand reaches back under the stalls and the grass lies under all of it. Heights of 0.02
    // for straw, 0 for sand and -0.02 for grass keep the overlapping planes from flickering
    // against each other.
    model.addNode(
        "Yard", -1, Vec3(0.0f),
        model.addMesh(
            {"Yard",
             {{flatGround("Sand", {-kYardHalfWidth, kBack}, {kYardHalfWidth, kYardFront}, 0.0f,
                          3.0f),
               sand},
              {flatGround("Grass", {-60.0f, -40.0f}, {60.0f, 60.0f}, -0.02f, 6.0f), grass}}}));
    model.addNode("Fence", -1, Vec3(0.0f), model.addMesh({"Fence", {{fenceMesh(), paint}}}));
    for (int i = 0; i < kStableStalls; ++i) {
        // The added half puts the node in the middle of its stall: Stall0 at x = -12.6, Stall7 at
        // x = 12.6.
        const float x = -kHalfLength + kStallWidth * (static_cast<float>(i) + 0.5f);
        model.addNode("Stall" + std::to_string(i), -1, {x, 0.0f, -2.0f});
    }
    return model;
}

}  // namespace assetgen
