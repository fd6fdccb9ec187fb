/*
 * Builds the jockey as a chain of nodes below the saddle: the hips carry torso and legs, the torso
 * carries head and arms. Mesh functions work in the space of the node that carries them, so points
 * known in the jockey's or saddle's space are first moved by the offsets in between. Left and
 * right limbs come from one function, mirrored by `side`, +1 for left and -1 for right. addJockey
 * ties it together and depends on the saddle having no children yet.
 */
#include "tools/assetgen/models/JockeyModel.h"

#include <cassert>
#include <vector>

#include "tools/assetgen/geometry/Extrusion.h"
#include "tools/assetgen/geometry/Lathe.h"
#include "tools/assetgen/geometry/Limb.h"
#include "tools/assetgen/geometry/Loft.h"
#include "tools/assetgen/models/SaddleModel.h"

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec3 kY{0.0f, 1.0f, 0.0f};

// In the jockey's space (origin on the seat of the saddle).
constexpr Vec3 kJockeyAt{0.0f, 0.03f, 0.0f};  // in the saddle's space
constexpr Vec3 kHips{0.0f, 0.24f, -0.08f};
constexpr Vec3 kShoulders{0.0f, 0.17f, 0.42f};   // from the hips
constexpr Vec3 kNeckBase{0.0f, 0.22f, 0.46f};    // from the hips
constexpr Vec3 kHeadCentre{0.0f, 0.13f, 0.09f};  // from the neck base
// Measured from the seat, not from the head. Hips, neck base and head centre add up to y = 0.59, z
// = 0.47; with a head radius of 0.095 the face ends at z = 0.565, 2.5 cm behind this point.
constexpr Vec3 kEyes{0.0f, 0.61f, 0.59f};        // just in front of the face

// Half circle from the bottom pole to the top one, steps + 1 points, to be turned round the Y
// axis. `steps` must be above 0.
std::vector<Vec2> sphereProfile(float radius, int steps) {
    std::vector<Vec2> profile;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            glm::radians(-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(steps));
        profile.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    // The cosine of 90 degrees isn't exactly 0 in floats, so the poles are put on the axis by hand
    // to close the shape.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return profile;
}

GltfMesh torsoMesh(int silk) {
    const Vec3 axis = glm::normalize(kShoulders);
    struct Slice {
        float along;
        Vec2 radius;
    };
    const Slice slices[] = {{-0.07f, {0.11f, 0.07f}},
                            {0.02f, {0.14f, 0.10f}},
                            {0.24f, {0.145f, 0.115f}},
                            {0.42f, {0.17f, 0.10f}},
                            {0.49f, {0.11f, 0.07f}}};
    std::vector<LoftSection> sections;
    for (const Slice& s : slices)
        sections.push_back(sectionFacing(axis * s.along, axis, kY, s.radius));
    LoftOptions options;
    options.capStart = true;
    options.capEnd = true;
    MeshBuilder builder;
    addLoft(builder, circleRing(10), sections, options);
    return {"Torso", {{builder.finish("Torso"), silk}}};
}

GltfMesh headMesh(int skin) {
    MeshBuilder builder;
    // The neck ends 60% of the way to the head's centre, inside the sphere, so no gap shows.
    addLimb(builder, {Vec3(0.0f), {0.045f, 0.045f}}, {kHeadCentre * 0.6f, {0.042f, 0.042f}}, 6,
            UvMap{});
    const std::vector<Vec2> face = sphereProfile(0.095f, 6);
    addLathe(builder, face, 8, UvMap{}, kHeadCentre);
    return {"JockeyHead", {{builder.finish("JockeyHead"), skin}}};
}

GltfMesh helmetMesh(int silk) {
    MeshBuilder builder;
    // A skull cap over the top of the head, then a short peak over the eyes.
    std::vector<Vec2> cap = sphereProfile(0.108f, 8);
    // With 8 steps the points are 22.5 degrees apart; dropping three leaves the cap starting at
    // -22.5 degrees. The point inserted next, on the axis at the same height, closes it
    // underneath.
    cap.erase(cap.begin(), cap.begin() + 3);
    cap.insert(cap.begin(), Vec2(0.0f, cap.front().y));
    addLathe(builder, cap, 10, UvMap{}, {0.0f, 0.005f, -0.005f});
    // Set after the cap is added, so that it is meant for the peak alone: tilted about X first,
    // then moved 10 cm forward.
    builder.setPlacement(glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.0f, 0.1f)) *
                         glm::mat4_cast(glm::angleAxis(glm::radians(-12.0f), Vec3(1, 0, 0))));
    addBox(builder, {0.0f, 0.0f, 0.02f}, {0.075f, 0.006f, 0.04f}, UvMap{});
    return {"Helmet", {{builder.finish("Helmet"), silk}}};
}

GltfMesh armMesh(const char* name, float side, int silk, int skin) {
    // Elbows out, hands together on the crest of the neck a hand's width apart.
    const Vec3 elbow{0.08f * side, -0.19f, -0.02f};
    // The minus sign brings the hand back inwards: from the shoulder at 0.15 to 0.07 from the
    // middle, so the hands are 14 cm apart.
    const Vec3 hand{-0.08f * side, -0.18f, 0.14f};
    MeshBuilder sleeve;
    addLimb(sleeve, {{0.0f, 0.01f, 0.0f}, {0.05f, 0.05f}}, {elbow, {0.042f, 0.042f}}, 6,
            UvMap::stretched({0.0f, 0.0f}, {0.5f, 0.5f}));
    // The sleeve stops 12% of the forearm short of the hand and the glove starts 15% short, so the
    // two overlap.
    addLimb(sleeve, {elbow, {0.042f, 0.042f}}, {hand - (hand - elbow) * 0.12f, {0.034f, 0.034f}}, 6,
            UvMap::stretched({0.5f, 0.0f}, {1.0f, 0.5f}));
    MeshBuilder glove;
    addLimb(glove, {hand - (hand - elbow) * 0.15f, {0.03f, 0.03f}},
            {hand + glm::normalize(hand - elbow) * 0.05f, {0.028f, 0.022f}}, 6, UvMap{});
    return {name, {{sleeve.finish(name), silk}, {glove.finish("Glove"), skin}}};
}

GltfMesh legMesh(const char* name, float side, int breeches, int boots) {
    // Short stirrups: the knee rides high against the horse's shoulder, the foot in the iron.
    const Vec3 hip{0.10f * side, 0.0f, 0.0f};
    // Written in the jockey's space, then made relative to the hips, where the leg's node hangs.
    const Vec3 knee = Vec3(0.21f * side, -0.02f, 0.22f) - kHips;
    // kStirrupLeft is in the saddle's space, so both offsets down to the hips come off. The saddle
    // places its irons by the same constant, which keeps foot and iron together.
    const Vec3 stirrup =
        Vec3(kStirrupLeft.x * side, kStirrupLeft.y, kStirrupLeft.z) - kJockeyAt - kHips;
    const Vec3 ankle = stirrup + Vec3(-0.01f * side, 0.04f, -0.03f);
    MeshBuilder thigh;
    addLimb(thigh, {hip, {0.075f, 0.075f}}, {knee, {0.055f, 0.05f}}, 7, UvMap{}, kY);
    MeshBuilder boot;
    addLimb(boot, {knee, {0.05f, 0.05f}}, {ankle, {0.04f, 0.04f}}, 7, UvMap{});
    addLimb(boot, {ankle + Vec3(0.0f, 0.0f, -0.05f), {0.035f, 0.04f}},
            {stirrup + Vec3(0.0f, -0.01f, 0.11f), {0.03f, 0.025f}}, 6, UvMap{}, kY);
    return {name, {{thigh.finish(name), breeches}, {boot.finish("Boot"), boots}}};
}

}  // namespace

JockeyRig addJockey(GltfModel& model, int saddle, const JockeyMaterials& materials) {
    // The check disappears in builds with NDEBUG, so callers must keep to the order themselves:
    // add the jockey before anything else hangs from the saddle.
    assert(model.nodes[saddle].children.empty() && "the seat must be the saddle's first child");
    JockeyRig rig;
    // The rider's view sits on a seat of its own, not on the jockey: the rider's-eye camera
    // hides the jockey, and a camera below a hidden node would go dark with it.
    const int seat = model.addNode("RiderSeat", saddle, kJockeyAt);
    rig.riderView = model.addNode("RiderView", seat, kEyes);
    rig.jockey = model.addNode("Jockey", saddle, kJockeyAt);
    rig.torso = model.addNode("Torso", rig.jockey, kHips, model.addMesh(torsoMesh(materials.silk)));
    rig.head = model.addNode("Head", rig.torso, kNeckBase, model.addMesh(headMesh(materials.skin)));
    model.addNode("Helmet", rig.head, kHeadCentre, model.addMesh(helmetMesh(materials.silk)));
    const Vec3 shoulder = kShoulders + Vec3(0.15f, -0.01f, -0.02f);
    rig.armLeft =
        model.addNode("ArmL", rig.torso, shoulder,
                      model.addMesh(armMesh("ArmL", 1.0f, materials.silk, materials.skin)));
    rig.armRight =
        model.addNode("ArmR", rig.torso, shoulder * Vec3(-1.0f, 1.0f, 1.0f),
                      model.addMesh(armMesh("ArmR", -1.0f, materials.silk, materials.skin)));
    rig.legLeft =
        model.addNode("LegL", rig.jockey, kHips,
                      model.addMesh(legMesh("LegL", 1.0f, materials.breeches, materials.boots)));
    rig.legRight =
        model.addNode("LegR", rig.jockey, kHips,
                      model.addMesh(legMesh("LegR", -1.0f, materials.breeches, materials.boots)));
    return rig;
}

}  // namespace assetgen
