/*
 * Sweeps a 2D ring through a series of sections and joins neighbouring copies with quads. Each
 * section supplies a centre, two axes and a scale, which place uses to carry ring points into
 * space. Distances along the path and around the ring are accumulated for the UVs, and optional
 * caps then close the ends. A ring counter-clockwise in its side and up axes, with forward along
 * the path, gives outward faces.
 */
#include "tools/assetgen/geometry/Loft.h"

#include <cassert>
#include <cmath>

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

// Builds a right-handed frame: forward +Z with hint +Y gives side +X and up +Y. The hint must not
// be parallel to forward, or the cross product is zero and has no direction to normalise.
LoftSection sectionFacing(Vec3 center, Vec3 forward, Vec3 upHint, Vec2 scale) {
    const Vec3 f = glm::normalize(forward);
    const Vec3 side = glm::normalize(glm::cross(upHint, f));
    return {center, side, glm::cross(f, side), scale};
}

// Runs counter-clockwise without repeating the first point; four sides from 0 degrees give (1, 0),
// (0, 1), (-1, 0), (0, -1). Closing the ring is left to the loft.
std::vector<Vec2> circleRing(int sides, float startDegrees) {
    std::vector<Vec2> ring;
    for (int i = 0; i < sides; ++i) {
        const double angle =
            glm::radians(static_cast<double>(startDegrees)) + 2.0 * glm::pi<double>() * i / sides;
        ring.emplace_back(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    }
    return ring;
}

namespace {

Vec3 place(const LoftSection& s, Vec2 p) {
    return s.center + s.side * (p.x * s.scale.x) + s.up * (p.y * s.scale.y);
}

// Distances from the ring's first point to each point (and back to the first when closed), in
// ring units scaled by a section.
std::vector<float> ringDistances(std::span<const Vec2> ring, Vec2 scale, bool closed) {
    // A closed ring yields one entry more than it has points. A unit square scaled by (2, 1) gives
    // 0, 2, 3, 5, 6, where 6 is the way back to the start.
    std::vector<float> distances{0.0f};
    const size_t count = closed ? ring.size() : ring.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 step = (ring[(i + 1) % ring.size()] - ring[i]) * scale;
        distances.push_back(distances.back() + glm::length(step));
    }
    return distances;
}

// Fans triangles out from the average of the ring's points, so that point must see the whole edge,
// as it does in a convex ring. The ring is always treated as closed here.
void addCap(MeshBuilder& builder, std::span<const Vec2> ring, const LoftSection& section,
            bool facingForward, const UvMap& uv) {
    Vec2 low = ring[0];
    Vec2 high = ring[0];
    Vec2 middle(0.0f);
    for (const Vec2& p : ring) {
        low = glm::min(low, p);
        high = glm::max(high, p);
        middle += p;
    }
    middle /= static_cast<float>(ring.size());
    const Vec2 size = glm::max(high - low, Vec2(1e-6f));
    // The fraction ignores the section's scale, while the distance includes it, so a metric
    // texture keeps its size on a narrow end.
    auto uvOf = [&](Vec2 p) { return uv.at((p - low) / size, p * section.scale); };
    const Vec3 centre = place(section, middle);
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i];
        const Vec2 b = ring[(i + 1) % ring.size()];
        if (facingForward) {
            builder.triangle(centre, place(section, a), place(section, b), uvOf(middle), uvOf(a),
                             uvOf(b));
        } else {
            // Reversed order makes the start cap face back, away from the path.
            builder.triangle(centre, place(section, b), place(section, a), uvOf(middle), uvOf(b),
                             uvOf(a));
        }
    }
}

}  // namespace

void addLoft(MeshBuilder& builder, std::span<const Vec2> ring,
             std::span<const LoftSection> sections, const LoftOptions& options) {
    assert(ring.size() >= 2 && sections.size() >= 2);
    // The assert disappears when NDEBUG is defined, so this check still stops the size() - 1
    // counts below from being used on too few points.
    if (ring.size() < 2 || sections.size() < 2) return;
    const size_t ringSteps = options.closedRing ? ring.size() : ring.size() - 1;
    // Four sections make 3 spans when open and 4 when closed, the last one leading back to the
    // first section.
    const size_t pathSteps = options.closedPath ? sections.size() : sections.size() - 1;

    std::vector<float> along{0.0f};
    for (size_t i = 0; i < pathSteps; ++i) {
        const Vec3 step = sections[(i + 1) % sections.size()].center - sections[i].center;
        along.push_back(along.back() + glm::length(step));
    }
    const float pathLength = std::max(along.back(), 1e-6f);

    for (size_t i = 0; i < pathSteps; ++i) {
        const LoftSection& s0 = sections[i];
        const LoftSection& s1 = sections[(i + 1) % sections.size()];
        // Measured separately at both ends, because a tapering loft has a different distance
        // around at each section.
        const std::vector<float> across0 = ringDistances(ring, s0.scale, options.closedRing);
        const std::vector<float> across1 = ringDistances(ring, s1.scale, options.closedRing);
        const float v0 = along[i] / pathLength;
        const float v1 = along[i + 1] / pathLength;
        for (size_t j = 0; j < ringSteps; ++j) {
            // Only the point index wraps. The distances are read at j + 1, whose extra entry holds
            // the full length around, so the closing quad does not jump back to 0.
            const size_t k = (j + 1) % ring.size();
            const float u0 = static_cast<float>(j) / static_cast<float>(ringSteps);
            const float u1 = static_cast<float>(j + 1) / static_cast<float>(ringSteps);
            builder.quad(place(s0, ring[j]), place(s0, ring[k]), place(s1, ring[k]),
                         place(s1, ring[j]), options.uv.at({u0, v0}, {across0[j], along[i]}),
                         options.uv.at({u1, v0}, {across0[j + 1], along[i]}),
                         options.uv.at({u1, v1}, {across1[j + 1], along[i + 1]}),
                         options.uv.at({u0, v1}, {across1[j], along[i + 1]}));
        }
    }
    if (options.capStart) addCap(builder, ring, sections.front(), false, options.uv);
    if (options.capEnd) addCap(builder, ring, sections.back(), true, options.uv);
}

}  // namespace assetgen
