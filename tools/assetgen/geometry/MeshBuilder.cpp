#include "tools/assetgen/geometry/MeshBuilder.h"

#include <cassert>

namespace assetgen {

using engine::Vec2;
using engine::Vec3;

namespace {

// Below this squared length an edge or a normal counts as nothing (sizes are in metres, and the
// smallest detail on any asset is a few millimetres).
constexpr float kTiny = 1e-12f;

}  // namespace

void MeshBuilder::setPlacement(const engine::Mat4& placement) {
    assert(glm::determinant(glm::mat3(placement)) > 0.0f &&
           "a mirrored placement turns faces inside out");
    placement_ = placement;
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ta, Vec2 tb, Vec2 tc) {
    const Vec3 corners[] = {a, b, c};
    const Vec2 uvs[] = {ta, tb, tc};
    facet(corners, uvs, 3);
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ta, Vec2 tb, Vec2 tc, Vec2 td) {
    const Vec3 corners[] = {a, b, c, d};
    const Vec2 uvs[] = {ta, tb, tc, td};
    facet(corners, uvs, 4);
}

void MeshBuilder::facet(const Vec3* corners, const Vec2* uvs, int count) {
    // Drop corners that coincide with the previous one: a loft pinched to a point leaves
    // triangles where it had quads.
    Vec3 placed[4];
    Vec2 texture[4];
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3 p = Vec3(placement_ * engine::Vec4(corners[i], 1.0f));
        if (kept > 0 && glm::dot(p - placed[kept - 1], p - placed[kept - 1]) < kTiny) continue;
        placed[kept] = p;
        texture[kept] = uvs[i];
        ++kept;
    }
    if (kept > 1 && glm::dot(placed[0] - placed[kept - 1], placed[0] - placed[kept - 1]) < kTiny) {
        --kept;
    }
    if (kept < 3) return;
    // Newell's normal: the facet's average plane, well defined for a slightly bent quad.
    Vec3 normal(0.0f);
    for (int i = 0; i < kept; ++i) {
        const Vec3& p = placed[i];
        const Vec3& q = placed[(i + 1) % kept];
        normal +=
            Vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    if (glm::dot(normal, normal) < kTiny * kTiny) return;
    normal = glm::normalize(normal);
    const auto first = static_cast<uint32_t>(mesh_.positions.size());
    for (int i = 0; i < kept; ++i) {
        mesh_.positions.push_back(placed[i]);
        mesh_.normals.push_back(normal);
        mesh_.uvs.push_back(texture[i]);
    }
    for (int i = 1; i + 1 < kept; ++i) {
        mesh_.indices.insert(mesh_.indices.end(), {first, first + static_cast<uint32_t>(i),
                                                   first + static_cast<uint32_t>(i + 1)});
    }
}

engine::Mesh MeshBuilder::finish(std::string name) const {
    engine::Mesh mesh = mesh_;
    mesh.name = std::move(name);
    return mesh;
}

}  // namespace assetgen
