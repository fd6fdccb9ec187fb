/*
 * Builds a row of starting stalls as one fixed frame plus a separate door node per stall. Boxes
 * for the frame and the padding are collected over several loops and turned into meshes only when
 * the Frame node is added, so new fixed parts must go in before that. The doors share a single
 * mesh and differ only in where their nodes stand.
 */
#include "tools/assetgen/models/StartGateModel.h"

#include <string>

#include "tools/assetgen/geometry/Extrusion.h"
#include "tools/assetgen/geometry/Limb.h"
#include "tools/assetgen/models/Palette.h"

namespace assetgen {

using engine::Vec3;

namespace {

// 24 / 8 = 3 m. The posts, padding and doors are all spaced by it, so changing the width or the
// stall count moves them together.
constexpr float kStall = kStartGateWidth / kStartStalls;
constexpr float kHeight = 2.9f;
constexpr float kFront = 1.6f;  // z of the doors
constexpr float kBack = -1.6f;

}  // namespace

GltfModel buildStartGateModel() {
    GltfModel model;
    const int steel =
        model.addMaterial({"Steel", linearColor(0.82f, 0.84f, 0.86f), -1, 0.8f, 0.4f});
    const int padding =
        model.addMaterial({"Padding", linearColor(0.10f, 0.45f, 0.26f), -1, 0.0f, 0.8f});
    const int doorPaint =
        model.addMaterial({"DoorPaint", linearColor(0.95f, 0.95f, 0.93f), -1, 0.0f, 0.6f});
    const int tyre = model.addMaterial({"Tyre", linearColor(0.08f, 0.08f, 0.08f), -1, 0.0f, 0.9f});

    MeshBuilder frame;
    MeshBuilder pads;
    const float half = kStartGateWidth / 2.0f;
    // Inclusive, since eight stalls have nine dividing lines, from x = -12 to x = 12.
    for (int i = 0; i <= kStartStalls; ++i) {
        const float x = -half + kStall * static_cast<float>(i);
        for (float z : {kFront, kBack})
            addBox(frame, {x, kHeight / 2.0f, z}, {0.07f, kHeight / 2.0f, 0.07f}, UvMap{});
        // The padded partition between stalls, clear of the ground and of the rider's knees.
        addBox(pads, {x, 1.25f, 0.0f}, {0.05f, 0.65f, kFront - 0.1f}, UvMap{});
        addBox(frame, {x, kHeight - 0.1f, 0.0f}, {0.06f, 0.06f, kFront}, UvMap{});
    }
    for (float z : {kFront, kBack}) {
        addBox(frame, {0.0f, kHeight, z}, {half + 0.1f, 0.12f, 0.08f}, UvMap{});  // top beams
    }
    // Rests on the top beams: their upper face is at 2.9 + 0.12 = 3.02, and so is this box's lower
    // face. It goes into the padding mesh and takes that material.
    addBox(pads, {0.0f, kHeight + 0.2f, 0.0f}, {half + 0.1f, 0.08f, kFront + 0.1f},
           UvMap{});  // walkway
    // Wheels at both ends, for towing it off the track.
    MeshBuilder wheels;
    // The axles sit at the height of the wheel's radius, 0.45, so the wheels stand on the ground.
    for (float x : {-half - 0.35f, half + 0.35f}) {
        for (float z : {kFront - 0.4f, kBack + 0.4f}) {
            addCylinder(wheels, {x - 0.12f, 0.45f, z}, {x + 0.12f, 0.45f, z}, 0.45f, 12, UvMap{});
        }
        addBox(frame, {x, 0.45f, 0.0f}, {0.05f, 0.05f, kFront}, UvMap{});
        // The sign test moves the upright inwards at both ends: x = -12.35 becomes -12.17, and
        // 12.35 becomes 12.17.
        addBox(frame, {(x < 0 ? x + 0.18f : x - 0.18f), 1.6f, 0.0f}, {0.05f, 1.2f, 0.05f}, UvMap{});
    }
    model.addNode("Frame", -1, Vec3(0.0f),
                  model.addMesh({"Frame",
                                 {{frame.finish("Frame"), steel},
                                  {pads.finish("Padding"), padding},
                                  {wheels.finish("Wheels"), tyre}}}));

    MeshBuilder door;
    constexpr float kDoorWidth = kStall - 0.18f;
    // The door starts at x = 0 instead of being centred, which puts the node's origin on the hinge
    // edge.
    addBox(door, {kDoorWidth / 2.0f, 1.25f, 0.0f}, {kDoorWidth / 2.0f, 0.75f, 0.03f}, UvMap{});
    addBox(door, {kDoorWidth / 2.0f, 2.05f, 0.0f}, {kDoorWidth / 2.0f, 0.05f, 0.04f}, UvMap{});
    const int doorMesh = model.addMesh({"Gate", {{door.finish("Gate"), doorPaint}}});
    for (int i = 0; i < kStartStalls; ++i) {
        // Half of the 0.18 taken off the door's width. The first door runs from -11.91 to -9.09,
        // so 0.09 is left at both sides and it clears the posts, which reach 0.07 from their
        // lines.
        const float hinge = -half + kStall * static_cast<float>(i) + 0.09f;
        model.addNode("Gate" + std::to_string(i), -1, {hinge, 0.0f, kFront + 0.1f}, doorMesh);
    }
    return model;
}

}  // namespace assetgen
