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
        if (std::abs(along[axis]) < 1e-12f) {
            if (from[axis] < lowest[axis] || from[axis] > highest[axis]) return false;
            continue;
        }
        float t0 = (lowest[axis] - from[axis]) / along[axis];
        float t1 = (highest[axis] - from[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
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
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return false;
    const Vec3 q = glm::cross(s, ab);
    const float v = glm::dot(along, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = glm::dot(ac, q) * inverse;
    return t >= 0.0f && t <= 1.0f;
}

bool segmentMeetsMesh(const Vec3& from, const Vec3& along, const Mesh& mesh) {
    const auto& p = mesh.positions;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (segmentMeetsTriangle(from, along, p[mesh.indices[i]], p[mesh.indices[i + 1]],
                                 p[mesh.indices[i + 2]])) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SightLine::crosses(const SceneObject& root, const Vec3& from, const Vec3& to) {
    for (const MeshShape* shape : root.findInDescendants<MeshShape>()) {
        if (!shape->mesh || !shape->isActiveAndEnabled()) continue;
        const render_detail::MeshFacts& mesh = facts(shape->mesh);
        if (!mesh.drawable) continue;
        // In the shape's own space the segment keeps its parameter, however it is scaled.
        const Mat4 toLocal = glm::inverse(shape->transform().localToWorld());
        const Vec3 start = Vec3(toLocal * Vec4(from, 1.0f));
        const Vec3 along = Vec3(toLocal * Vec4(to, 1.0f)) - start;
        if (segmentMeetsBox(start, along, mesh.lowest, mesh.highest) &&
            segmentMeetsMesh(start, along, *shape->mesh)) {
            return true;
        }
    }
    return false;
}

const render_detail::MeshFacts& SightLine::facts(const std::shared_ptr<const Mesh>& mesh) {
    return meshes_.find(mesh, [](const Mesh& m) { return render_detail::examineMesh(m); });
}

}  // namespace engine
