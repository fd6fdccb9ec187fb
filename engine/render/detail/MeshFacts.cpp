/*
 * Works out a mesh's bounds and the first reason, if there is one, why it cannot be drawn. Bounds
 * are filled in even for a mesh that is refused.
 */
#include "engine/render/detail/MeshFacts.h"

#include <algorithm>

namespace engine::render_detail {

MeshFacts examineMesh(const Mesh& mesh) {
    MeshFacts facts;
    mesh.bounds(facts.lowest, facts.highest);
    const size_t count = mesh.positions.size();
    // Empty indices must be ruled out first, because the last test dereferences max_element. With
    // 4 vertices, the highest index accepted is 3.
    if (count == 0 || mesh.indices.empty()) {
        facts.problem = "it has no triangles";
    } else if (mesh.indices.size() % 3 != 0) {
        facts.problem = "its index count is not a multiple of three";
    } else if (!mesh.normals.empty() && mesh.normals.size() != count) {
        facts.problem = "it has normals for only some vertices";
    } else if (!mesh.uvs.empty() && mesh.uvs.size() != count) {
        facts.problem = "it has picture coordinates for only some vertices";
    } else if (*std::max_element(mesh.indices.begin(), mesh.indices.end()) >= count) {
        facts.problem = "an index points past its vertices";
    }
    facts.drawable = facts.problem.empty();
    return facts;
}

}  // namespace engine::render_detail
