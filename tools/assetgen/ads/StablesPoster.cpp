// ads/stables.png: the game's stable yard on a fine evening. Horses look out over the half-doors
// of their stalls, another stands in the yard, and the new roof glints.

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/ads/AdPosters.h"
#include "tools/assetgen/ads/ModelPainter.h"
#include "tools/assetgen/ads/NodePose.h"
#include "tools/assetgen/ads/PosterHorse.h"
#include "tools/assetgen/ads/PosterScenery.h"
#include "tools/assetgen/geometry/Extrusion.h"
#include "tools/assetgen/models/Palette.h"
#include "tools/assetgen/models/StableModel.h"
#include "tools/assetgen/models/TreeModel.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kZenith = rgb(0.25f, 0.45f, 0.80f);
constexpr Color kHorizon = rgb(0.98f, 0.86f, 0.66f);
const Camera kCamera{{7.0f, 2.0f, 10.5f}, {-3.5f, 1.6f, -1.0f}, 46.0f};
const Sunlight kLight{{0.7f, 0.55f, 0.6f}, 0.62f, 0.58f};
constexpr float kHalfLength = kStableStalls * kStallWidth / 2.0f;
constexpr float kHorseInStall = -1.6f;  // far enough forward to look over the door

float stallX(int stall) {
    return -kHalfLength + kStallWidth * (static_cast<float>(stall) + 0.5f);
}

// The stable as the game has it, with a painted half-door across the front of every stall.
GltfModel stableWithDoors() {
    GltfModel model = buildStableModel();
    int trim = 0;
    for (size_t i = 0; i < model.materials.size(); ++i) {
        if (model.materials[i].name == "WhitePaint") trim = static_cast<int>(i);
    }
    const int paint =
        model.addMaterial({"DoorPaint", linearColor(0.14f, 0.38f, 0.26f), -1, 0.0f, 0.7f});
    MeshBuilder doors;
    MeshBuilder caps;
    constexpr float kHalfDoor = kStallWidth / 2.0f - 0.08f;
    for (int i = 0; i < kStableStalls; ++i) {
        addBox(doors, {stallX(i), 0.6f, -0.3f}, {kHalfDoor, 0.6f, 0.05f}, UvMap{});
        addBox(caps, {stallX(i), 1.23f, -0.3f}, {kHalfDoor, 0.04f, 0.08f}, UvMap{});
        // The white cross brace of a stable door.
        addBox(caps, {stallX(i), 0.6f, -0.24f}, {kHalfDoor - 0.1f, 0.05f, 0.02f}, UvMap{});
    }
    model.addNode(
        "Doors", -1, Vec3(0.0f),
        model.addMesh({"Doors", {{doors.finish("Doors"), paint}, {caps.finish("Caps"), trim}}}));
    return model;
}

void drawYard(Canvas& canvas, PosterHorse& horse) {
    Raster raster(canvas.width(), canvas.height(), kCamera, 2, {kHorizon, 40.0f, 110.0f});
    const GltfModel stable = stableWithDoors();
    ModelPainter(stable, kLight).draw(raster, engine::Mat4(1.0f), nodeMatrices(stable));
    for (int kind = 0; kind < 2; ++kind) {
        const GltfModel tree = buildTreeModel(kind);
        const ModelPainter painter(tree, kLight);
        for (int i = kind; i < 8; i += 2) {
            const Vec3 at(-26.0f + 7.5f * static_cast<float>(i), 0.0f,
                          -10.0f - 2.5f * static_cast<float>(i % 3));
            painter.draw(raster, glm::translate(engine::Mat4(1.0f), at), nodeMatrices(tree));
        }
    }
    const int coats[kStableStalls] = {4, 0, 6, 2, 5, 3, 7, 1};
    for (int i = 0; i < kStableStalls; ++i) {
        const float turn = static_cast<float>((i * 37) % 5 - 2) * 9.0f;
        horse.draw(raster, {coats[i], -1, -1.0f, {stallX(i), 0.0f, kHorseInStall}, turn}, kLight);
    }
    // One out in the yard, side on to the camera, clear of the stalls.
    horse.draw(raster, {6, -1, -1.0f, {-4.5f, 0.0f, 6.0f}, 128.0f}, kLight);
    raster.compositeOnto(canvas);
}

}  // namespace

Canvas paintStablesPoster(PosterHorse& horse) {
    Canvas canvas(kPosterWidth, kPosterHeight, kHorizon);
    verticalGradient(canvas, 0, kPosterHeight / 2, kZenith, kHorizon);
    glow(canvas, {880, 190}, {160, 120}, rgb(1.0f, 0.95f, 0.75f), 0.8f);  // the low sun
    drawYard(canvas, horse);
    // The new roof catches the light.
    const Vec2 glints[] = {{300, 222}, {520, 212}, {735, 200}, {905, 190}, {640, 120}};
    for (size_t i = 0; i < std::size(glints); ++i)
        sparkle(canvas, glints[i], 10.0f + 4.0f * static_cast<float>(i % 3),
                rgb(1.0f, 0.85f, 0.35f));
    calmBottom(canvas, 0.2f, rgb(0.08f, 0.06f, 0.04f));
    return canvas;
}

}  // namespace assetgen
