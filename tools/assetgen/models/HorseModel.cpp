/*
 * Builds the horse as a tree of nodes that clips can turn at the joints. The mesh functions shape
 * the parts: lofts for trunk, neck, skull and tail, limbs for legs, ears and eyes, a lathe for the
 * hooves. Each part is modelled round its own joint, and addHorse then hangs it on its parent by
 * the difference of their positions. Nodes are given no rotation here, because the slopes of neck
 * and head are baked into the vertices. The joint offsets in addHorse repeat distances used in the
 * meshes, so the two must change together.
 */
#include "tools/assetgen/models/HorseModel.h"

#include <vector>

#include "tools/assetgen/geometry/Lathe.h"
#include "tools/assetgen/geometry/Limb.h"
#include "tools/assetgen/geometry/Loft.h"
#include "tools/assetgen/models/CoatAtlas.h"

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec3 kX{1.0f, 0.0f, 0.0f};
constexpr Vec3 kY{0.0f, 1.0f, 0.0f};
constexpr Vec3 kZ{0.0f, 0.0f, 1.0f};

// Where the parts hang, in the horse's space (metres above the ground, forward of the middle).
constexpr Vec3 kBodyAt{0.0f, 1.20f, 0.0f};
constexpr Vec3 kNeckAt{0.0f, 1.44f, 0.58f};  // base of the neck, in front of the withers
constexpr Vec3 kTailAt{0.0f, 1.48f, -0.76f};
// Distance along the neck's axis at which the head hangs. The neck mesh runs on to 0.86, so neck
// and head overlap at the joint.
constexpr float kNeckLength = 0.84f;
constexpr float kNeckRise = 50.0f;  // degrees above the horizontal
constexpr float kHeadDrop = 48.0f;  // degrees below the horizontal

// Unit direction in the horse's middle plane; a negative angle points below the horizontal. For 50
// degrees it gives about (0, 0.77, 0.64).
Vec3 pitchedForward(float degreesUp) {
    const float a = glm::radians(degreesUp);
    return {0.0f, std::sin(a), std::cos(a)};
}

// One cross-section of a part that runs along `axis`: `along` metres from the part's origin,
// lifted `offset` towards the section's up side, `radius` half width and half height.
struct Profile {
    float along, offset;
    Vec2 radius;
};

// `axis` must be unit length, or `along` would no longer be in metres. Both ends are capped, so
// the part is a closed solid that can simply be pushed into its neighbour.
void loftAlong(MeshBuilder& builder, Vec3 origin, Vec3 axis, const std::vector<Profile>& profiles,
               int sides, const UvMap& uv) {
    std::vector<LoftSection> sections;
    for (const Profile& p : profiles) {
        LoftSection s = sectionFacing(origin + axis * p.along, axis, kY, p.radius);
        // The lift follows the section's own up, not the world's, so on the sloping neck it moves
        // the section square to the axis.
        s.center += s.up * p.offset;
        sections.push_back(s);
    }
    LoftOptions options;
    options.capStart = true;
    options.capEnd = true;
    options.uv = uv;
    addLoft(builder, circleRing(sides), sections, options);
}

GltfMesh bodyMesh(int coat) {
    // Hindquarters at -Z to the chest at +Z: {z, centre height, half width, half height}.
    struct Slice {
        float z, y, halfWidth, halfHeight;
    };
    // The saddle is fitted to this table: its back ellipse is centred 1.26 above the ground with
    // radii 5 mm larger than the slice at z = 0.20. Reshaping the barrel there means adjusting
    // kBackCentre and kBackRadius in SaddleModel.cpp too.
    const Slice slices[] = {{-0.80f, 1.30f, 0.06f, 0.10f}, {-0.76f, 1.31f, 0.17f, 0.22f},
                            {-0.64f, 1.30f, 0.24f, 0.27f}, {-0.42f, 1.27f, 0.27f, 0.29f},
                            {-0.10f, 1.24f, 0.28f, 0.31f}, {0.20f, 1.26f, 0.28f, 0.33f},
                            {0.42f, 1.29f, 0.25f, 0.32f},  {0.60f, 1.29f, 0.22f, 0.30f},
                            {0.74f, 1.25f, 0.17f, 0.22f},  {0.80f, 1.24f, 0.08f, 0.12f}};
    std::vector<LoftSection> sections;
    for (const Slice& s : slices) {
        // The table is in the horse's space while the mesh hangs from the Body node, hence the
        // subtraction: a centre height of 1.26 becomes 0.06.
        sections.push_back(
            sectionFacing(Vec3(0.0f, s.y, s.z) - kBodyAt, kZ, kY, {s.halfWidth, s.halfHeight}));
    }
    LoftOptions options;
    options.capStart = true;
    options.capEnd = true;
    options.uv = coat_atlas::kBody.uv();
    MeshBuilder builder;
    addLoft(builder, circleRing(12), sections, options);
    return {"Body", {{builder.finish("Body"), coat}}};
}

GltfMesh neckMesh(int coat) {
    const Vec3 axis = pitchedForward(kNeckRise);
    MeshBuilder builder;
    // The first section lies 12 cm behind the joint, inside the chest, so that no gap opens at the
    // base when the neck turns.
    loftAlong(builder, Vec3(0.0f), axis,
              {{-0.12f, -0.02f, {0.16f, 0.27f}},
               {0.15f, 0.0f, {0.14f, 0.22f}},
               {0.45f, 0.01f, {0.11f, 0.16f}},
               {0.72f, 0.01f, {0.095f, 0.13f}},
               {0.86f, 0.0f, {0.08f, 0.10f}}},
              10, coat_atlas::kNeck.uv());
    // The mane: a thin crest along the top of the neck from the poll to the withers.
    const LoftSection top = sectionFacing(Vec3(0.0f), axis, kY, {1.0f, 1.0f});
    // This outline is in metres, so a scale of 1 keeps it 4.4 cm wide and 9.5 cm high.
    const Vec2 maneRing[] = {{0.0f, -0.02f}, {0.022f, 0.03f}, {0.0f, 0.075f}, {-0.022f, 0.03f}};
    std::vector<LoftSection> crest;
    // Profile is reused with another meaning for `radius`: here it scales maneRing. The offset
    // puts the crest on the neck's upper surface. At 0.30 along, that surface is about 0.195 above
    // the axis; the crest reaches from 0.18 - 0.02 = 0.16 to 0.18 + 0.075 = 0.255, so its root is
    // buried and about 6 cm shows.
    const Profile along[] = {{0.02f, 0.22f, {0.4f, 0.5f}},
                             {0.30f, 0.18f, {1.0f, 1.0f}},
                             {0.60f, 0.145f, {1.0f, 1.0f}},
                             {0.86f, 0.11f, {0.5f, 0.6f}}};
    for (const Profile& p : along) {
        LoftSection s = top;
        s.center = axis * p.along + top.up * p.offset;
        s.scale = p.radius;
        crest.push_back(s);
    }
    LoftOptions mane;
    mane.capStart = true;
    mane.capEnd = true;
    mane.uv = coat_atlas::kHair.uv();
    addLoft(builder, maneRing, crest, mane);
    return {"Neck", {{builder.finish("Neck"), coat}}};
}

GltfMesh headMesh(int coat, int eye) {
    const Vec3 axis = pitchedForward(-kHeadDrop);
    // The same frame that loftAlong gives the skull's sections, so ears and eyes can be placed by
    // the head's own side and up and follow a change of kHeadDrop.
    const LoftSection frame = sectionFacing(Vec3(0.0f), axis, kY, {1.0f, 1.0f});
    MeshBuilder skin;
    loftAlong(skin, Vec3(0.0f), axis,
              {{-0.05f, -0.04f, {0.085f, 0.10f}},
               {0.06f, -0.07f, {0.11f, 0.15f}},
               {0.20f, -0.03f, {0.10f, 0.12f}},
               {0.38f, 0.0f, {0.075f, 0.085f}},
               {0.52f, 0.0f, {0.07f, 0.08f}},
               {0.58f, -0.01f, {0.05f, 0.055f}}},
              10, coat_atlas::kHead.uv());
    // Ears: pricked, leaning back and a little out.
    for (float side : {1.0f, -1.0f}) {
        const Vec3 base = frame.up * 0.07f + frame.side * (0.055f * side) + axis * 0.02f;
        // The ear's direction uses the horse's axes instead of the head's frame, so the ears stay
        // upright however far the head drops. Normalizing first makes the ear 14 cm long whatever
        // the lean.
        const Vec3 tip =
            base + glm::normalize(kY * 1.0f - kZ * 0.25f + kX * (0.18f * side)) * 0.14f;
        addLimb(skin, {base, {0.03f, 0.02f}}, {tip, {0.004f, 0.003f}}, 4, coat_atlas::kMuzzle.uv(),
                -kZ);
    }
    // The eyes get their own builder because they become a second primitive with its own material.
    // Each is a short stub from 0.075 to 0.112 to the side; the skull is about 0.10 half wide
    // there, so the inner end is hidden and the outer end bulges out.
    MeshBuilder eyes;
    for (float side : {1.0f, -1.0f}) {
        const Vec3 centre = axis * 0.15f + frame.up * 0.01f;
        addLimb(eyes, {centre + frame.side * (0.075f * side), {0.022f, 0.018f}},
                {centre + frame.side * (0.112f * side), {0.012f, 0.01f}}, 6, UvMap{}, axis);
    }
    return {"Head", {{skin.finish("Head"), coat}, {eyes.finish("Eyes"), eye}}};
}

// From the knee or hock down: cannon, fetlock, pastern and hoof. `Lower` hangs from the joint.
GltfMesh lowerLegMesh(const char* name, bool hind, int coat, int hoof) {
    MeshBuilder leg;
    const UvMap uv = coat_atlas::kLowerLeg.uv();
    const float jointDepth = hind ? 0.07f : 0.06f;
    // Successive pieces overlap by 1 or 2 cm, which hides the seams: this one ends at -0.06 and
    // the cannon starts at -0.05. It also begins 4 cm above the joint to cover the end of the
    // upper leg.
    addLimb(leg, {{0.0f, 0.04f, hind ? -0.02f : 0.0f}, {0.048f, jointDepth}},
            {{0.0f, -0.06f, 0.0f}, {0.042f, 0.05f}}, 8, uv);
    addLimb(leg, {{0.0f, -0.05f, 0.0f}, {0.034f, 0.044f}},
            {{0.0f, -0.31f, 0.005f}, {0.034f, 0.042f}}, 8, uv);
    addLimb(leg, {{0.0f, -0.29f, 0.0f}, {0.04f, 0.05f}}, {{0.0f, -0.36f, 0.012f}, {0.042f, 0.05f}},
            8, uv);
    addLimb(leg, {{0.0f, -0.35f, 0.012f}, {0.033f, 0.04f}},
            {{0.0f, -0.455f, 0.05f}, {0.036f, 0.04f}}, 8, uv);
    MeshBuilder hoofShape;
    // The profile starts and ends at radius 0, which closes sole and top. The hoof's top, at -0.55
    // + 0.10 = -0.45, takes in the end of the pastern at -0.455.
    const Vec2 profile[] = {{0.0f, 0.0f}, {0.062f, 0.0f}, {0.052f, 0.10f}, {0.0f, 0.10f}};
    addLathe(hoofShape, profile, 8, UvMap{}, {0.0f, -0.55f, 0.048f});
    return {name, {{leg.finish(name), coat}, {hoofShape.finish("Hoof"), hoof}}};
}

// Forearm with the elbow, or thigh and gaskin; ends at the knee or the hock.
GltfMesh upperLegMesh(const char* name, bool hind, int coat) {
    MeshBuilder leg;
    const UvMap uv = coat_atlas::kUpperLeg.uv();
    // The last limb of either branch must end at the joint that addHorse gives the lower leg: y =
    // -0.45 in front, and about (-0.57, -0.15) in y and z behind, where the gaskin slopes back to
    // the hock.
    if (hind) {
        addLimb(leg, {{0.0f, 0.18f, 0.0f}, {0.10f, 0.16f}},
                {{0.0f, -0.22f, -0.05f}, {0.085f, 0.12f}}, 8, uv);
        addLimb(leg, {{0.0f, -0.20f, -0.045f}, {0.07f, 0.09f}},
                {{0.0f, -0.56f, -0.15f}, {0.045f, 0.06f}}, 8, uv);
    } else {
        addLimb(leg, {{0.0f, 0.20f, 0.02f}, {0.085f, 0.12f}},
                {{0.0f, -0.02f, 0.0f}, {0.075f, 0.10f}}, 8, uv);
        addLimb(leg, {{0.0f, -0.02f, 0.0f}, {0.07f, 0.09f}},
                {{0.0f, -0.45f, 0.0f}, {0.045f, 0.055f}}, 8, uv);
    }
    return {name, {{leg.finish(name), coat}}};
}

GltfMesh tailMesh(int coat) {
    struct Point {
        Vec3 at;
        Vec2 radius;
    };
    const Point points[] = {
        {{0.0f, 0.0f, 0.04f}, {0.04f, 0.05f}},    {{0.0f, 0.02f, -0.08f}, {0.045f, 0.055f}},
        {{0.0f, -0.12f, -0.16f}, {0.06f, 0.08f}}, {{0.0f, -0.40f, -0.20f}, {0.07f, 0.10f}},
        {{0.0f, -0.68f, -0.17f}, {0.05f, 0.07f}}, {{0.0f, -0.80f, -0.14f}, {0.015f, 0.02f}}};
    constexpr size_t count = std::size(points);
    std::vector<LoftSection> sections;
    // Each section faces along the line between its two neighbours, which bends the tube smoothly.
    // The end points have one neighbour, so the index is clamped to the point itself and the
    // direction comes from a single segment.
    for (size_t i = 0; i < count; ++i) {
        const Vec3 next = points[std::min(i + 1, count - 1)].at;
        const Vec3 previous = points[i == 0 ? 0 : i - 1].at;
        // Neighbouring points must differ, as a zero vector can't be normalized. All points have x
        // = 0, so `forward` is square to kX and the cross product below is already unit length.
        const Vec3 forward = glm::normalize(next - previous);
        // The tail hangs in the horse's middle plane, so its sides always face +-X.
        sections.push_back({points[i].at, kX, glm::cross(forward, kX), points[i].radius});
    }
    LoftOptions options;
    options.capStart = true;
    options.capEnd = true;
    options.uv = coat_atlas::kHair.uv();
    MeshBuilder builder;
    addLoft(builder, circleRing(8), sections, options);
    return {"Tail", {{builder.finish("Tail"), coat}}};
}

}  // namespace

// Parents are added before their children because addNode takes the parent's index. The materials
// must already be in the model; only their indices are passed on.
HorseRig addHorse(GltfModel& model, const HorseMaterials& materials) {
    HorseRig rig;
    rig.body = model.addNode("Body", -1, kBodyAt, model.addMesh(bodyMesh(materials.coat)));
    rig.neck =
        model.addNode("Neck", rig.body, kNeckAt - kBodyAt, model.addMesh(neckMesh(materials.coat)));
    // The head's joint lies 0.84 up the neck's axis and 5 cm towards its upper side, roughly (0,
    // 0.68, 0.50) from the base of the neck.
    const LoftSection neckTop = sectionFacing(Vec3(0.0f), pitchedForward(kNeckRise), kY, {1, 1});
    const Vec3 poll = neckTop.center + pitchedForward(kNeckRise) * kNeckLength + neckTop.up * 0.05f;
    rig.head = model.addNode("Head", rig.neck, poll,
                             model.addMesh(headMesh(materials.coat, materials.eye)));

    struct LegPlace {
        const char* name;
        gallop::Leg leg;
        Vec3 at;  // the upper joint, in the horse's space
        bool hind;
    };
    // The heights are chosen so that the hooves touch the ground: 1.00 - 0.45 - 0.55 = 0 in front
    // and 1.12 - 0.57 - 0.55 = 0 behind. Changing a joint or a leg's length breaks this sum.
    const LegPlace legs[] = {{"LegFL", gallop::FrontLeft, {0.15f, 1.00f, 0.50f}, false},
                             {"LegFR", gallop::FrontRight, {-0.15f, 1.00f, 0.50f}, false},
                             {"LegBL", gallop::BackLeft, {0.16f, 1.12f, -0.55f}, true},
                             {"LegBR", gallop::BackRight, {-0.16f, 1.12f, -0.55f}, true}};
    for (const LegPlace& place : legs) {
        const int upper =
            model.addNode(place.name, rig.body, place.at - kBodyAt,
                          model.addMesh(upperLegMesh(place.name, place.hind, materials.coat)));
        const Vec3 joint = place.hind ? Vec3(0.0f, -0.57f, -0.15f) : Vec3(0.0f, -0.45f, 0.0f);
        // The four lower nodes are all called `Lower` and told apart by their parents, while their
        // meshes get names of their own, such as LegFLLower.
        const std::string lowerName = std::string(place.name) + "Lower";
        const int lower =
            model.addNode("Lower", upper, joint,
                          model.addMesh(lowerLegMesh(lowerName.c_str(), place.hind, materials.coat,
                                                     materials.hoof)));
        // Indexed by the gallop::Leg value, so the order of the table above doesn't matter.
        rig.upperLeg[place.leg] = upper;
        rig.lowerLeg[place.leg] = lower;
    }
    rig.tail =
        model.addNode("Tail", rig.body, kTailAt - kBodyAt, model.addMesh(tailMesh(materials.coat)));
    return rig;
}

}  // namespace assetgen
