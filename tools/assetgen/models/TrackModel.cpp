#include "tools/assetgen/models/TrackModel.h"

#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/assetgen/geometry/Loft.h"
#include "tools/assetgen/models/GroundPatch.h"
#include "tools/assetgen/models/Palette.h"
#include "tools/assetgen/texture/SceneryTextures.h"
#include "tools/assetgen/track/OvalLayout.h"

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kHalfWidth = OvalLayout::kWidth / 2.0f;

// The layout is in the game's world; glTF mirrors X (the loader mirrors it back).
Vec3 toGltf(Vec3 world) {
    return {-world.x, world.y, world.z};
}

// One section of something that runs round the oval, `out` metres from the centre line towards
// the outside.
LoftSection ringSection(double distance, float out) {
    const TrackPoint p = OvalLayout::at(distance);
    return sectionFacing(toGltf(p.position - p.inside * out), toGltf(p.heading), kUp, {1.0f, 1.0f});
}

engine::Mesh ringMesh(const char* name, std::span<const Vec2> ring, bool closedRing, float out,
                      const UvMap& uv) {
    std::vector<LoftSection> sections;
    for (double d : OvalLayout::meshStations(2.0, 25.0)) sections.push_back(ringSection(d, out));
    LoftOptions options;
    options.closedRing = closedRing;
    options.closedPath = true;
    options.uv = uv;
    MeshBuilder builder;
    addLoft(builder, ring, sections, options);
    return builder.finish(name);
}

engine::Mesh finishLineMesh() {
    const TrackPoint p = OvalLayout::at(0.0);
    const Vec3 across = p.inside * kHalfWidth;
    const Vec3 along = p.heading * 0.25f;
    const Vec3 lift(0.0f, 0.005f, 0.0f);
    // Mirroring turns the world's order of corners round: outside-back, outside-front,
    // inside-front, inside-back runs counter-clockwise seen from above in glTF space.
    const Vec3 a = toGltf(p.position - across - along + lift);
    const Vec3 b = toGltf(p.position - across + along + lift);
    const Vec3 c = toGltf(p.position + across + along + lift);
    const Vec3 d = toGltf(p.position + across - along + lift);
    MeshBuilder builder;
    builder.quad(a, b, c, d, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    return builder.finish("FinishLine");
}

}  // namespace

GltfModel buildTrackModel() {
    GltfModel model;
    const int grass = addTiledMaterial(model, "Grass", "grass", paintGrass());
    const int dirt = addTiledMaterial(model, "Dirt", "dirt", paintDirt());
    const int rail = model.addMaterial({"Rail", linearColor(0.95f, 0.95f, 0.93f), -1, 0.0f, 0.6f});
    const int line = model.addMaterial({"Line", linearColor(1.0f, 1.0f, 1.0f), -1, 0.0f, 0.8f});

    model.addNode(
        "Ground", -1, Vec3(0.0f),
        model.addMesh(
            {"Ground", {{groundGrid("Ground", {220.0f, 260.0f}, 8, -kGroundDepth, 6.0f), grass}}}));
    // A ribbon from the outside edge to the inside one faces up (see Loft.h).
    const Vec2 surface[] = {{kHalfWidth, 0.0f}, {-kHalfWidth, 0.0f}};
    model.addNode(
        "Track", -1, Vec3(0.0f),
        model.addMesh(
            {"Track", {{ringMesh("Track", surface, false, 0.0f, UvMap::tiled(8.0f)), dirt}}}));
    // A solid rail, just off the running surface on each side.
    constexpr float t = kBorderThickness / 2.0f;
    const Vec2 railRing[] = {
        {t, -kGroundDepth}, {t, kBorderHeight}, {-t, kBorderHeight}, {-t, -kGroundDepth}};
    // From each rail's face on the track outwards, the wall that keeps jumps on the course. A
    // body pressed into a thin wall past its middle is pushed out on the far side; this one is
    // thicker than any horse is pressed into it.
    const Vec2 outerWallRing[] = {{kWallThickness - t, -kGroundDepth},
                                  {kWallThickness - t, kWallHeight},
                                  {-t, kWallHeight},
                                  {-t, -kGroundDepth}};
    const Vec2 innerWallRing[] = {{t, -kGroundDepth},
                                  {t, kWallHeight},
                                  {t - kWallThickness, kWallHeight},
                                  {t - kWallThickness, -kGroundDepth}};
    for (const auto& [name, out, wallRing] :
         {std::tuple{"BorderInner", -(kHalfWidth + t), std::span<const Vec2>(innerWallRing)},
          std::tuple{"BorderOuter", kHalfWidth + t, std::span<const Vec2>(outerWallRing)}}) {
        const int border = model.addNode(
            name, -1, Vec3(0.0f),
            model.addMesh({name, {{ringMesh(name, railRing, true, out, UvMap{}), rail}}}));
        const std::string wallName = std::string(name) + "Wall";
        model.addNode(
            "Wall", border, Vec3(0.0f),
            model.addMesh(
                {wallName, {{ringMesh(wallName.c_str(), wallRing, true, out, UvMap{}), rail}}}));
    }
    model.addNode("FinishLine", -1, Vec3(0.0f),
                  model.addMesh({"FinishLine", {{finishLineMesh(), line}}}));
    return model;
}

}  // namespace assetgen
