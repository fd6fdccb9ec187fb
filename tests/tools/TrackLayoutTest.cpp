// The oval as data (tracks/oval.json) and as a model (models/track.glb) describe the same ring:
// a closed centre line of the stated lap length, run counter-clockwise, lying on the track mesh.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/tools/GltfReadBack.h"

namespace {

using engine::Vec3;

// Compares the oval's centre line from the JSON with the generated track model. loadLayout keeps
// the parsed JSON next to the points, so tests can read both the stated figures and the line.
// meshInWorld flattens a named node's mesh into loose triangles with X mirrored by toWorld, which
// brings the model into the same space as the line. The first two tests measure the line's length
// and turning, and the last two check the surfaces and borders around it.
struct Layout {
    nlohmann::json json;
    std::vector<Vec3> centerLine;
};

Layout loadLayout() {
    const std::vector<uint8_t> bytes = tools_testing::makeAsset("tracks/oval.json");
    Layout layout{nlohmann::json::parse(bytes.begin(), bytes.end()), {}};
    // Each point is an array of x, y and z. A missing key or a short array throws here, which
    // fails the calling test.
    for (const auto& p : layout.json.at("centerLine")) {
        layout.centerLine.emplace_back(p.at(0).get<float>(), p.at(1).get<float>(),
                                       p.at(2).get<float>());
    }
    return layout;
}

// glTF space mirrors the world's X.
Vec3 toWorld(Vec3 gltf) {
    // Mirroring one axis also reverses the winding of each triangle. The checks that use these
    // corners accept either winding.
    return {-gltf.x, gltf.y, gltf.z};
}

struct Triangles {
    std::vector<Vec3> corners;  // three per triangle, world space
};

// Positions are taken as stored, without the node's own transform, so they are world positions
// only for a node that sits unmoved at the model's origin.
Triangles meshInWorld(const tinygltf::Model& model, const char* name) {
    Triangles out;
    const int node = tools_testing::findNode(model, name);
    EXPECT_GE(node, 0) << name;
    // ASSERT cannot be used in a function that returns a value, so a missing node is reported
    // above and an empty set goes back to the caller.
    if (node < 0) return out;
    const auto& mesh =
        model.meshes.at(static_cast<size_t>(model.nodes[static_cast<size_t>(node)].mesh));
    for (const auto& primitive : mesh.primitives) {
        // Indices count from the start of their own primitive's positions, so they are resolved
        // here before the primitives are merged.
        const auto positions = tools_testing::readVec3s(model, primitive.attributes.at("POSITION"));
        for (uint32_t i : tools_testing::readIndices(model, primitive.indices))
            out.corners.push_back(toWorld(positions[i]));
    }
    return out;
}

bool onAnyTriangleSeenFromAbove(const Triangles& mesh, Vec3 p) {
    // Positive when q lies on one side of the line from a to b, negative on the other and 0 on it.
    auto side = [](engine::Vec2 a, engine::Vec2 b, engine::Vec2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    const engine::Vec2 q(p.x, p.z);
    for (size_t i = 0; i < mesh.corners.size(); i += 3) {
        const engine::Vec2 a(mesh.corners[i].x, mesh.corners[i].z);
        const engine::Vec2 b(mesh.corners[i + 1].x, mesh.corners[i + 1].z);
        const engine::Vec2 c(mesh.corners[i + 2].x, mesh.corners[i + 2].z);
        const float d1 = side(a, b, q), d2 = side(b, c, q), d3 = side(c, a, q);
        const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
        // For (0,0), (4,0), (0,4), the point (1,1) gives 4, 8, 4 and is inside, while (5,1) gives
        // 4 and -8 and is outside. Accepting either sign makes the winding irrelevant, and a point
        // on a shared edge counts as inside.
        if (!(hasNegative && hasPositive)) return true;
    }
    return false;
}

TEST(TrackLayout, CenterLineClosesOnItselfAndItsLengthIsTheLap) {
    const Layout layout = loadLayout();
    EXPECT_EQ(layout.json.at("width").get<double>(), 24.0);
    EXPECT_EQ(layout.json.at("direction").get<std::string>(), "counterclockwise");
    const double lap = layout.json.at("lapLength").get<double>();
    // The straights add up to 300 and the bends make one full circle of radius 40, about 551.33 in
    // all.
    EXPECT_NEAR(lap, 300.0 + 2.0 * M_PI * 40.0, 0.01);
    const std::vector<Vec3>& line = layout.centerLine;
    ASSERT_GT(line.size(), 200u);
    EXPECT_EQ(line.front(), Vec3(40.0f, 0.0f, 0.0f)) << "lap distance 0 is mid-straight at x = +40";

    double sampled = 0.0;
    for (size_t i = 0; i < line.size(); ++i) {
        // The index wraps, so the last step runs from the final sample back to the first. At a
        // spacing of 2, samples from 0 to 550 leave about 1.33 for it, which is why it has a
        // looser check than the others.
        const double step = glm::length(line[(i + 1) % line.size()] - line[i]);
        if (i + 1 < line.size()) {
            EXPECT_NEAR(step, 2.0, 0.01) << "sample " << i;
        } else {
            EXPECT_GT(step, 0.0) << "the last sample must not repeat the first";
            EXPECT_LE(step, 2.0) << "the line closes on itself";
        }
        sampled += step;
    }
    // Chords cut the bends slightly short.
    EXPECT_NEAR(sampled, lap, 0.05);
}

TEST(TrackLayout, EveryTurnIsALeftTurnAndTheLapTurnsOnce) {
    const std::vector<Vec3> line = loadLayout().centerLine;
    EXPECT_GT(line[1].z, line[0].z) << "heading +Z from the start";
    double turned = 0.0;
    for (size_t i = 0; i < line.size(); ++i) {
        // With both directions at unit length, their cross product's length is the sine of the
        // angle between them.
        const Vec3 a = glm::normalize(line[(i + 1) % line.size()] - line[i]);
        const Vec3 b = glm::normalize(line[(i + 2) % line.size()] - line[(i + 1) % line.size()]);
        // Seen from above in the world (+X right, +Z ahead), a left turn swings +Z towards -X:
        // cross(a, b).y is negative.
        const float turn = glm::cross(a, b).y;
        // The allowance is for rounding on the straights, where the turn should be exactly 0.
        EXPECT_LE(turn, 1e-5f) << "a right turn after sample " << i;
        // The sign is flipped so that left turns add up as positive. A chord of 2 on the radius of
        // 40 turns about 0.05 radians, far below the quarter turn beyond which asin would give a
        // wrong angle. The clamp keeps rounding from pushing its input past 1.
        turned += std::asin(std::clamp(-static_cast<double>(turn), -1.0, 1.0));
    }
    EXPECT_NEAR(turned, 2.0 * M_PI, 0.01);
}

TEST(TrackLayout, CenterLineLiesOnTheTrackMeshAndTheFinishLineAcrossItsStart) {
    const tinygltf::Model model =
        tools_testing::loadGlb(tools_testing::makeAsset("models/track.glb"), "track");
    const Layout layout = loadLayout();
    const Triangles track = meshInWorld(model, "Track");
    const Triangles ground = meshInWorld(model, "Ground");
    // Comparing the track's lowest point with the ground's highest is stricter than comparing them
    // point by point, and it needs no matching of vertices.
    float trackLowest = 1e9f, groundHighest = -1e9f;
    for (const Vec3& p : track.corners) trackLowest = std::min(trackLowest, p.y);
    for (const Vec3& p : ground.corners) groundHighest = std::max(groundHighest, p.y);
    EXPECT_LT(groundHighest, trackLowest) << "the track lies above the ground";
    for (size_t i = 0; i < layout.centerLine.size(); ++i) {
        const Vec3 p = layout.centerLine[i];
        EXPECT_TRUE(onAnyTriangleSeenFromAbove(track, p)) << "sample " << i << " is off the track";
        EXPECT_TRUE(onAnyTriangleSeenFromAbove(ground, p))
            << "sample " << i << " is off the ground";
        // The test from above ignores height, so this ties each sample to the track's surface as
        // well.
        EXPECT_NEAR(p.y, trackLowest, 0.01f);
    }
    const Triangles finish = meshInWorld(model, "FinishLine");
    EXPECT_TRUE(onAnyTriangleSeenFromAbove(finish, layout.centerLine.front()));
    // The sample half the list away lies on the far side of the lap. Without this check, a finish
    // mesh covering the whole track would pass.
    EXPECT_FALSE(
        onAnyTriangleSeenFromAbove(finish, layout.centerLine[layout.centerLine.size() / 2]));
}

TEST(TrackLayout, BordersAreClosedSolidRailsAlongBothEdges) {
    const tinygltf::Model model =
        tools_testing::loadGlb(tools_testing::makeAsset("models/track.glb"), "track");
    const struct {
        const char* name;
        float radius;  // from the bend's centre, on the straights' x
    } borders[] = {{"BorderInner", 28.0f}, {"BorderOuter", 52.0f}};
    for (const auto& border : borders) {
        SCOPED_TRACE(border.name);
        const Triangles rail = meshInWorld(model, border.name);
        ASSERT_FALSE(rail.corners.empty());
        // A closed surface's area-weighted normals cancel out: no holes for a collider to slip
        // through.
        Vec3 vectorArea(0.0f);
        float area = 0.0f;
        float low = 1e9f, high = -1e9f;
        for (size_t i = 0; i < rail.corners.size(); i += 3) {
            // The cross product is twice the triangle's area. Both sums carry the same factor, so
            // their ratio below is unaffected.
            const Vec3 n = glm::cross(rail.corners[i + 1] - rail.corners[i],
                                      rail.corners[i + 2] - rail.corners[i]);
            vectorArea += n;
            area += glm::length(n);
            for (int k = 0; k < 3; ++k) {
                low = std::min(low, rail.corners[i + k].y);
                high = std::max(high, rail.corners[i + k].y);
            }
        }
        // The limit grows with the rail's area, because rounding in the sum grows with it too.
        EXPECT_LT(glm::length(vectorArea), area * 1e-4f);
        EXPECT_GT(high - low, 0.5f);
        EXPECT_LT(high, 1.5f);
        // Just off the running surface: on the straights the rail stands beside |x| = radius.
        float nearest = 1e9f;
        for (const Vec3& p : rail.corners) {
            // Staying within 60 of the middle leaves out the bends, where |x| does not give the
            // distance from the edge. A corner at x = -27.9 is 0.1 from the inner radius. With no
            // corner in that range, nearest keeps its start value and the check fails.
            if (std::abs(p.z) < 60.0f)
                nearest = std::min(nearest, std::abs(std::abs(p.x) - border.radius));
        }
        EXPECT_LT(nearest, 0.3f);
    }
}

}  // namespace
