#include "tools/assetgen/models/PaddockModel.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/geometry/Loft.h"
#include "tools/assetgen/models/FenceRun.h"
#include "tools/assetgen/models/GroundPatch.h"
#include "tools/assetgen/models/Palette.h"
#include "tools/assetgen/texture/SceneryTextures.h"

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfStraight = kGallopStraight / 2.0f;
constexpr float kYardHalfWidth = 36.0f;
constexpr float kYardFront = 22.0f;
constexpr float kYardBack = -21.0f;
constexpr float kGateHalfWidth = 4.0f;
constexpr int kBendSteps = 18;

struct GallopPoint {
    Vec3 position;  // on the centre line
    Vec3 heading;   // unit, the running direction (clockwise seen from above)
    Vec3 outside;   // unit, level, away from the infield
};

// The centre line, in the scene's world, as stations round the lap: both ends of each straight
// and even steps round the bends. The near straight runs +X at the yard's side.
std::vector<GallopPoint> gallopStations() {
    std::vector<GallopPoint> points;
    const float z = kGallopCentreZ;
    for (float side : {1.0f, -1.0f}) {
        // side 1: the near straight (z + r) and the bend at +X; -1: the far straight and -X.
        points.push_back({{-side * kHalfStraight, 0.0f, z + side * kGallopRadius},
                          {side, 0.0f, 0.0f},
                          {0.0f, 0.0f, side}});
        for (int i = 0; i < kBendSteps; ++i) {
            // From the top of the bend (angle 90 degrees from +X towards +Z) round to the bottom.
            const float a = kPi / 2.0f - kPi * static_cast<float>(i) / kBendSteps;
            const Vec3 out(side * std::cos(a), 0.0f, side * std::sin(a));
            points.push_back(
                {{side * kHalfStraight + out.x * kGallopRadius, 0.0f, z + out.z * kGallopRadius},
                 {side * std::sin(a), 0.0f, -side * std::cos(a)},
                 out});
        }
    }
    return points;
}

// glTF mirrors X (the loader mirrors it back).
Vec3 toGltf(Vec3 world) {
    return {-world.x, world.y, world.z};
}

engine::Mesh gallopMesh() {
    std::vector<LoftSection> sections;
    for (const GallopPoint& p : gallopStations()) {
        sections.push_back(
            sectionFacing(toGltf(p.position), toGltf(p.heading), {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f}));
    }
    // A ribbon from +side to -side faces up (Loft.h).
    const float half = kGallopWidth / 2.0f;
    const Vec2 surface[] = {{half, 0.01f}, {-half, 0.01f}};
    LoftOptions options;
    options.closedRing = false;
    options.closedPath = true;
    options.uv = UvMap::tiled(6.0f);
    MeshBuilder builder;
    addLoft(builder, surface, sections, options);
    return builder.finish("Gallop");
}

engine::Mesh railsMesh() {
    MeshBuilder b;
    const std::vector<GallopPoint> points = gallopStations();
    for (float offset : {-(kGallopWidth / 2.0f + 0.4f), kGallopWidth / 2.0f + 0.4f}) {
        for (size_t i = 0; i < points.size(); ++i) {
            const GallopPoint& from = points[i];
            const GallopPoint& to = points[(i + 1) % points.size()];
            addFenceRun(b, toGltf(from.position + from.outside * offset),
                        toGltf(to.position + to.outside * offset), 3.0f);
        }
    }
    return b.finish("Rails");
}

engine::Mesh fenceMesh() {
    MeshBuilder b;
    const float x = kYardHalfWidth;
    addFenceRun(b, {-x, 0.0f, kYardBack}, {-x, 0.0f, kYardFront}, 3.0f);
    addFenceRun(b, {-x, 0.0f, kYardFront}, {-kGateHalfWidth, 0.0f, kYardFront}, 3.0f);
    addFenceRun(b, {kGateHalfWidth, 0.0f, kYardFront}, {x, 0.0f, kYardFront}, 3.0f);
    addFenceRun(b, {x, 0.0f, kYardFront}, {x, 0.0f, kYardBack}, 3.0f);
    return b.finish("Fence");
}

}  // namespace

GltfModel buildPaddockModel() {
    GltfModel model;
    const int grass = addTiledMaterial(model, "Grass", "grass", paintGrass());
    const int sand = addTiledMaterial(model, "Sand", "sand", paintSand());
    const int dirt = addTiledMaterial(model, "Dirt", "dirt", paintDirt());
    const int paint =
        model.addMaterial({"WhitePaint", linearColor(0.94f, 0.94f, 0.92f), -1, 0.0f, 0.6f});

    model.addNode(
        "Ground", -1, Vec3(0.0f),
        model.addMesh(
            {"Ground", {{groundGrid("Ground", {240.0f, 240.0f}, 8, -0.05f, 6.0f), grass}}}));
    model.addNode("Yard", -1, Vec3(0.0f),
                  model.addMesh({"Yard",
                                 {{flatGround("Yard", {-kYardHalfWidth, kYardBack},
                                              {kYardHalfWidth, kYardFront}, 0.0f, 3.0f),
                                   sand}}}));
    model.addNode("Fence", -1, Vec3(0.0f), model.addMesh({"Fence", {{fenceMesh(), paint}}}));
    model.addNode("Gallop", -1, Vec3(0.0f), model.addMesh({"Gallop", {{gallopMesh(), dirt}}}));
    model.addNode("Rails", -1, Vec3(0.0f), model.addMesh({"Rails", {{railsMesh(), paint}}}));
    return model;
}

}  // namespace assetgen
