/*
 * Tests segments against the triangles of an object's active mesh shapes, going from cheap checks
 * to dear ones: a ball in the world, the mesh's box in its own space, the box of each run of
 * triangles, then the triangles. examine works out ball, box and runs for a mesh, and crosses gets
 * them through meshes_, takes the segment into mesh space and passes it to meets. There a segment
 * is a start and an unnormalised direction, so t from 0 to 1 covers exactly its length.
 */
#include "engine/render/SightLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Slab test of the segment from + t * along, t in [0, 1], against the box.
bool segmentMeetsBox(const Vec3& from, const Vec3& along, const Vec3& lowest, const Vec3& highest) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces the division would blow up; such a segment lies between
        // them for its whole length or misses the box.
        if (std::abs(along[axis]) < 1e-12f) {
            if (from[axis] < lowest[axis] || from[axis] > highest[axis]) return false;
            continue;
        }
        float t0 = (lowest[axis] - from[axis]) / along[axis];
        float t1 = (highest[axis] - from[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        // The box is met only where the spans of all three axes overlap: x from 0.2 to 0.4 and y
        // from 0.5 to 0.7 give enter 0.5 and leave 0.4, a miss.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Möller and Trumbore's test, both faces, t in [0, 1].
bool segmentMeetsTriangle(const Vec3& from, const Vec3& along, const Vec3& a, const Vec3& b,
                          const Vec3& c) {
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 p = glm::cross(along, ac);
    const float det = glm::dot(ab, p);
    if (std::abs(det) < 1e-12f) return false;  // parallel to the triangle's plane
    const float inverse = 1.0f / det;
    const Vec3 s = from - a;
    // u and v are the weights of b and c at the point where the line meets the plane; a negative
    // weight, or a sum above 1, puts it outside the triangle.
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return false;
    const Vec3 q = glm::cross(s, ab);
    const float v = glm::dot(along, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = glm::dot(ac, q) * inverse;
    return t >= 0.0f && t <= 1.0f;
}

// Whether the segment comes within `radius` of `centre`.
bool segmentNearPoint(const Vec3& from, const Vec3& to, const Vec3& centre, float radius) {
    const Vec3 along = to - from;
    // A segment of no length has no direction to project on, so t stays 0 and the distance is
    // measured from its start.
    const float length2 = glm::dot(along, along);
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(centre - from, along) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec3 nearest = from + along * t - centre;
    return glm::dot(nearest, nearest) <= radius * radius;
}

// Triangles per run of a mesh's bounds.
constexpr size_t kRunTriangles = 32;

}  // namespace

bool SightLine::crosses(const SceneObject& root, const Vec3& from, const Vec3& to) {
    return crosses(root, from, std::span<const Vec3>(&to, 1));
}

bool SightLine::crosses(const SceneObject& root, const Vec3& from, std::span<const Vec3> to) {
    for (const MeshShape* shape : root.findInDescendants<MeshShape>()) {
        if (!shape->mesh || !shape->isActiveAndEnabled()) continue;
        const Shape& mesh = meshes_.find(shape->mesh, examine);
        if (!mesh.facts.drawable) continue;
        // A ball round the shape in the world rules most shapes out before any inverse.
        const Mat4 model = shape->transform().localToWorld();
        const Vec3 centre = Vec3(model * Vec4(mesh.centre, 1.0f));
        // The longest axis stretches the radius, so uneven scaling along the axes does not cut the
        // ball short: scales 1, 2 and 3 turn a radius of 2 into 6.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                      glm::length(Vec3(model[2]))});
        const bool near = std::any_of(to.begin(), to.end(), [&](const Vec3& end) {
            return segmentNearPoint(from, end, centre, mesh.radius * scale);
        });
        if (!near) continue;
        // In the shape's own space the segment keeps its parameter, however it is scaled.
        const Mat4 toLocal = glm::inverse(model);
        const Vec3 start = Vec3(toLocal * Vec4(from, 1.0f));
        for (const Vec3& end : to) {
            const Vec3 along = Vec3(toLocal * Vec4(end, 1.0f)) - start;
            if (segmentMeetsBox(start, along, mesh.facts.lowest, mesh.facts.highest) &&
                meets(mesh, *shape->mesh, start, along)) {
                return true;
            }
        }
    }
    return false;
}

SightLine::Shape SightLine::examine(const Mesh& mesh) {
    Shape shape{render_detail::examineMesh(mesh), {}};
    // The loop below indexes positions unchecked, so a mesh that cannot be drawn returns before
    // it, with no runs; crosses skips it by the same flag.
    if (!shape.facts.drawable) return shape;
    shape.centre = (shape.facts.lowest + shape.facts.highest) * 0.5f;
    shape.radius = glm::length(shape.facts.highest - shape.centre);
    const size_t runIndices = kRunTriangles * 3;
    for (size_t first = 0; first < mesh.indices.size(); first += runIndices) {
        // The last run takes what is left: 100 triangles are 300 indices, in runs of 96, 96, 96
        // and 12.
        const size_t count = std::min(runIndices, mesh.indices.size() - first);
        // Both corners start at a vertex of the run; starting from zero would stretch the box to
        // the origin.
        Run run{mesh.positions[mesh.indices[first]], mesh.positions[mesh.indices[first]], first,
                count};
        for (size_t i = first; i < first + count; ++i) {
            run.lowest = glm::min(run.lowest, mesh.positions[mesh.indices[i]]);
            run.highest = glm::max(run.highest, mesh.positions[mesh.indices[i]]);
        }
        shape.runs.push_back(run);
    }
    return shape;
}

bool SightLine::meets(const Shape& shape, const Mesh& mesh, const Vec3& from, const Vec3& along) {
    const auto& p = mesh.positions;
    const auto& index = mesh.indices;
    for (const Run& run : shape.runs) {
        if (!segmentMeetsBox(from, along, run.lowest, run.highest)) continue;
        // Runs start at multiples of 3, so no triangle is split between two, and the i + 2 bound
        // skips an incomplete one at the end.
        for (size_t i = run.firstIndex; i + 2 < run.firstIndex + run.indexCount; i += 3) {
            if (segmentMeetsTriangle(from, along, p[index[i]], p[index[i + 1]], p[index[i + 2]])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace engine
