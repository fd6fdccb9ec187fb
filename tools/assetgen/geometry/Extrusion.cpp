/*
 * Builds extruded outlines and boxes as quads and triangles in a mesh builder. An extrusion gets
 * one wall quad for each outline edge, then two caps that share a single triangulation, wound
 * opposite ways. Outward faces depend on the outline running counter-clockwise. Each corner hands
 * the UV map both a 0 to 1 fraction and a distance in metres.
 */
#include "tools/assetgen/geometry/Extrusion.h"

#include <vector>

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

float cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner that merely
// touches a candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f &&
           cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping: enough for the handful of corners an outline has, and the same triangles on
// every run.
std::vector<int> triangulate(std::span<const Vec2> outline) {
    // Holds indexes into the outline, not points, so the triangles still refer to the original
    // corners after others are clipped. A square 0, 1, 2, 3 first clips corner 0 as (3, 0, 1),
    // leaving 1, 2, 3 as the last triangle.
    std::vector<int> remaining;
    for (int i = 0; i < static_cast<int>(outline.size()); ++i) remaining.push_back(i);
    std::vector<int> triangles;
    while (remaining.size() > 3) {
        const int count = static_cast<int>(remaining.size());
        bool clipped = false;
        for (int i = 0; i < count && !clipped; ++i) {
            // Adding count before the remainder keeps the index from going negative at i = 0.
            const int ia = remaining[(i + count - 1) % count];
            const int ib = remaining[i];
            const int ic = remaining[(i + 1) % count];
            const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            // Zero is refused as well, so a corner on a straight edge is not cut off as a triangle
            // without area.
            if (cross2(b - a, c - b) <= 0.0f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (int other : remaining) {
                if (other == ia || other == ib || other == ic) continue;
                if (insideTriangle(outline[other], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + i);
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (remaining.size() == 3)
        triangles.insert(triangles.end(), remaining.begin(), remaining.end());
    return triangles;
}

}  // namespace

void addExtrusion(MeshBuilder& builder, std::span<const Vec2> outline, float nearZ, float farZ,
                  const UvMap& uv) {
    if (outline.size() < 3) return;
    Vec2 low = outline[0];
    Vec2 high = outline[0];
    for (const Vec2& p : outline) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The floor keeps capUv from dividing by zero when the outline has no width or height.
    const Vec2 size = glm::max(high - low, Vec2(1e-6f));
    const float depth = farZ - nearZ;

    // Runs on from edge to edge, so a texture mapped in metres continues round the corners: edges
    // of 2 and 3 start at 0 and 2, and the next at 5.
    float around = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const float edge = glm::length(b - a);
        builder.quad(
            {a, nearZ}, {b, nearZ}, {b, farZ}, {a, farZ}, uv.at({0.0f, 0.0f}, {around, 0.0f}),
            uv.at({1.0f, 0.0f}, {around + edge, 0.0f}), uv.at({1.0f, 1.0f}, {around + edge, depth}),
            uv.at({0.0f, 1.0f}, {around, depth}));
        around += edge;
    }
    auto capUv = [&](Vec2 p) { return uv.at((p - low) / size, p); };
    const std::vector<int> triangles = triangulate(outline);
    // A simple outline of n corners gives n - 2 triangles, so a gable wall with 5 corners has 3 on
    // each cap.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec2 a = outline[triangles[t]];
        const Vec2 b = outline[triangles[t + 1]];
        const Vec2 c = outline[triangles[t + 2]];
        builder.triangle({a, farZ}, {b, farZ}, {c, farZ}, capUv(a), capUv(b), capUv(c));
        // Swapping b and c reverses the winding, which turns this cap towards -Z.
        builder.triangle({a, nearZ}, {c, nearZ}, {b, nearZ}, capUv(a), capUv(c), capUv(b));
    }
}

void addBox(MeshBuilder& builder, Vec3 center, Vec3 halfSize, const UvMap& uv) {
    const Vec3 lo = center - halfSize;
    const Vec3 hi = center + halfSize;
    const Vec3 size = hi - lo;
    // Each face: its corners counter-clockwise seen from outside, and its extent in metres.
    auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, float width, float height) {
        // The second coordinate is largest at the bottom edge a-b and 0 at the top edge, in
        // fractions and metres alike.
        builder.quad(a, b, c, d, uv.at({0.0f, 1.0f}, {0.0f, height}),
                     uv.at({1.0f, 1.0f}, {width, height}), uv.at({1.0f, 0.0f}, {width, 0.0f}),
                     uv.at({0.0f, 0.0f}, {0.0f, 0.0f}));
    };
    // Half sizes 1, 2, 3 give a size of 2, 4, 6: this face is 2 by 4, the +X face 6 by 4 and the
    // top 2 by 6.
    face({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, size.x,
         size.y);  // +Z
    face({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, size.x,
         size.y);  // -Z
    face({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, size.z,
         size.y);  // +X
    face({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, size.z,
         size.y);  // -X
    face({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, size.x,
         size.z);  // +Y
    face({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, size.x,
         size.z);  // -Y
}

}  // namespace assetgen
