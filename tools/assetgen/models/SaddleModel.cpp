/*
 * Builds cloth, seat, girth and stirrups as one mesh with three materials, on a top node of its
 * own. Cloth and girth are arcs of an ellipse round the horse's back, widened by a small gap and
 * extruded along Z. The shapes are in the saddle's space, so kSaddleAt and the ellipse together
 * decide how it fits the horse.
 */
#include "tools/assetgen/models/SaddleModel.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/geometry/Extrusion.h"
#include "tools/assetgen/geometry/Limb.h"
#include "tools/assetgen/geometry/Loft.h"

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec3 kSaddleAt{0.0f, 1.585f, 0.16f};
// The horse's back under the saddle, in the saddle's space: an ellipse round the barrel.
constexpr float kBackCentre = -0.325f;
constexpr Vec2 kBackRadius{0.285f, 0.335f};

// Angles run from +X over the top at 90 degrees; both ends are included, giving steps + 1 points.
// `gap` widens both radii to keep the layer off the coat.
std::vector<Vec2> arcOverBack(float fromDegrees, float toDegrees, int steps, float gap) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                           static_cast<float>(steps));
        arc.emplace_back((kBackRadius.x + gap) * std::cos(a),
                         kBackCentre + (kBackRadius.y + gap) * std::sin(a));
    }
    return arc;
}

void drape(MeshBuilder& builder, const std::vector<Vec2>& arc, float fromZ, float toZ,
           bool closed) {
    const LoftSection sections[] = {
        sectionFacing({0.0f, 0.0f, fromZ}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f}),
        sectionFacing({0.0f, 0.0f, toZ}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f})};
    LoftOptions options;
    // A closed ring joins its last point to the first, so a full loop must stop one step early:
    // the girth's 16 points run from 0 to 337.5 degrees, and going to 360 would double the first.
    options.closedRing = closed;
    addLoft(builder, arc, sections, options);
}

}  // namespace

int addSaddle(GltfModel& model, const SaddleMaterials& materials) {
    MeshBuilder cloth;
    drape(cloth, arcOverBack(18.0f, 162.0f, 12, 0.012f), -0.24f, 0.22f, false);

    MeshBuilder leather;
    std::vector<LoftSection> seat;
    const float seatZ[] = {-0.16f, -0.12f, 0.06f, 0.13f};
    const Vec2 seatSize[] = {{0.10f, 0.03f}, {0.14f, 0.05f}, {0.13f, 0.04f}, {0.07f, 0.05f}};
    for (int i = 0; i < 4; ++i) {
        // The front section is raised a further 2 cm, so the seat rises towards the withers.
        seat.push_back(sectionFacing({0.0f, 0.02f + (i == 3 ? 0.02f : 0.0f), seatZ[i]},
                                     {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, seatSize[i]));
    }
    LoftOptions seatOptions;
    seatOptions.capStart = true;
    seatOptions.capEnd = true;
    addLoft(leather, circleRing(10), seat, seatOptions);
    // The girth: a band right round the barrel.
    drape(leather, arcOverBack(0.0f, 360.0f - 360.0f / 16.0f, 15, 0.016f), 0.08f, 0.14f, true);

    MeshBuilder metal;
    for (float side : {1.0f, -1.0f}) {
        // The strap ends 3 cm above the iron's centre. The jockey's foot is placed from this same
        // point.
        const Vec3 iron{kStirrupLeft.x * side, kStirrupLeft.y, kStirrupLeft.z};
        addLimb(leather, {{0.275f * side, -0.06f, 0.03f}, {0.006f, 0.018f}},
                {iron + Vec3(0.0f, 0.03f, 0.0f), {0.006f, 0.018f}}, 4, UvMap{}, {1.0f, 0.0f, 0.0f});
        addBox(metal, iron, {0.012f, 0.012f, 0.055f}, UvMap{});
    }
    const int mesh = model.addMesh({"Saddle",
                                    {{cloth.finish("SaddleCloth"), materials.cloth},
                                     {leather.finish("SaddleLeather"), materials.leather},
                                     {metal.finish("Stirrups"), materials.metal}}});
    return model.addNode("Saddle", -1, kSaddleAt, mesh);
}

}  // namespace assetgen
