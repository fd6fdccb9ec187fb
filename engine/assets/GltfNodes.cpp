/*
 * Converts the glTF nodes into the model's tree. convertNodes first names and places every node
 * and records its parent, then sceneRoots picks where the tree starts, and a walk down from there
 * builds each node's path. The order matters: a root can be judged only once all parents are
 * known. The caller takes an empty path to mean that a node lies outside the scene.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/GltfConversion.h"
#include "engine/assets/LeftHanded.h"

namespace engine {

namespace {

// Never gives an empty name, which convertNodes needs because an empty path stands for an
// unreached node. "Arm/L" becomes "Arm_L".
std::string nodeName(const tinygltf::Node& node, size_t index) {
    if (node.name.empty()) return "node" + std::to_string(index);
    std::string name = node.name;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

Vec3 vec3From(const std::vector<double>& v, const Vec3& fallback, const std::string& what) {
    if (v.empty()) return fallback;
    if (v.size() != 3) throw ModelFormatError(what + " needs 3 numbers");
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

Quat rotationFrom(const std::vector<double>& v, const std::string& what) {
    if (v.empty()) return kIdentityRotation;
    if (v.size() != 4) throw ModelFormatError(what + " needs 4 numbers");
    // glTF stores x, y, z, w.
    const Quat q(static_cast<float>(v[3]), static_cast<float>(v[0]), static_cast<float>(v[1]),
                 static_cast<float>(v[2]));
    // Dividing by the length makes a unit rotation: 0, 2, 0, 2 has length 2.83 and becomes 0,
    // 0.707, 0, 0.707. A length near zero or not finite cannot be scaled to 1, so the node stays
    // unturned.
    const float length = glm::length(q);
    return length > 1e-6f && std::isfinite(length) ? q / length : kIdentityRotation;
}

// A node placed by a matrix: mirrored as a whole (M' = S M S with S the X mirror), then split
// into position, rotation and scale. A matrix that flips handedness keeps the flip in scale.x.
void placeByMatrix(const std::vector<double>& m, ModelNode& out, const std::string& what) {
    if (m.size() != 16) throw ModelFormatError(what + " needs 16 numbers");
    Mat4 matrix;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Both sides are column-major, so the translation in m[12] to m[14] lands in
            // matrix[3].
            matrix[column][row] = static_cast<float>(m[static_cast<size_t>(column * 4 + row)]);
        }
    }
    const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
    matrix = mirror * matrix * mirror;
    out.position = Vec3(matrix[3]);
    glm::mat3 basis(matrix);
    Vec3 scale(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2]));
    // The mirror is applied twice and so leaves the determinant's sign alone; a negative one comes
    // from the file. Negating scale.x turns column 0 round when it is divided below, which takes
    // the flip out of the basis before quat_cast.
    if (glm::determinant(basis) < 0.0f) scale.x = -scale.x;
    out.scale = scale;
    // A zero scale leaves no direction to recover on that axis and would mean dividing by zero, so
    // the rotation keeps its default.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return;
    basis[0] /= scale.x;
    basis[1] /= scale.y;
    basis[2] /= scale.z;
    out.rotation = glm::normalize(glm::quat_cast(basis));
}

void place(const tinygltf::Node& node, ModelNode& out, const std::string& what) {
    // A matrix takes precedence over separate translation, rotation and scale.
    if (!node.matrix.empty()) {
        placeByMatrix(node.matrix, out, what + " matrix");
        return;
    }
    out.position = mirroredPoint(vec3From(node.translation, Vec3(0.0f), what + " translation"));
    out.rotation = mirroredRotation(rotationFrom(node.rotation, what + " rotation"));
    // Scale is not mirrored: negating X both before and after it cancels out.
    out.scale = vec3From(node.scale, Vec3(1.0f), what + " scale");
}

// A file without scenes starts at each node that has no parent; otherwise the default scene
// decides, or scene 0 when none is named.
std::vector<size_t> sceneRoots(const tinygltf::Model& gltf, const std::vector<int>& parents) {
    std::vector<size_t> roots;
    if (gltf.scenes.empty()) {
        for (size_t i = 0; i < parents.size(); ++i) {
            if (parents[i] < 0) roots.push_back(i);
        }
        return roots;
    }
    const int chosen = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    checkIndex(chosen, gltf.scenes.size(), "scene");
    for (int index : gltf.scenes[static_cast<size_t>(chosen)].nodes) {
        checkIndex(index, gltf.nodes.size(), "the scene's node");
        const size_t root = static_cast<size_t>(index);
        // A node listed twice is refused as well, so the walk in convertNodes meets each node at
        // most once.
        if (parents[root] >= 0 || std::find(roots.begin(), roots.end(), root) != roots.end()) {
            throw ModelFormatError("node " + std::to_string(index) +
                                   " is a scene root and also below another node");
        }
        roots.push_back(root);
    }
    return roots;
}

}  // namespace

std::vector<std::string> convertNodes(GltfContext& context, ModelAsset& out) {
    const tinygltf::Model& gltf = context.gltf;
    const size_t count = gltf.nodes.size();
    std::vector<int> parents(count, -1);
    out.nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const tinygltf::Node& node = gltf.nodes[i];
        const std::string what = "node " + std::to_string(i);
        ModelNode& converted = out.nodes[i];
        converted.name = nodeName(node, i);
        place(node, converted, what);
        if (node.mesh >= 0) checkIndex(node.mesh, gltf.meshes.size(), what + ": mesh");
        for (int child : node.children) {
            checkIndex(child, count, what + ": child node");
            const size_t c = static_cast<size_t>(child);
            // One parent each makes the nodes a forest: no cycles reachable from a root.
            if (c == i || parents[c] >= 0) {
                throw ModelFormatError("node " + std::to_string(child) +
                                       " has more than one parent");
            }
            parents[c] = static_cast<int>(i);
            converted.children.push_back(c);
        }
    }
    out.roots = sceneRoots(gltf, parents);

    std::vector<std::string> paths(count);
    std::vector<std::pair<size_t, size_t>> pending;  // node, depth
    for (auto it = out.roots.rbegin(); it != out.roots.rend(); ++it) {
        paths[*it] = out.nodes[*it].name;
        pending.emplace_back(*it, 1);
    }
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        // Roots count as depth 1, so a chain of exactly kMaxNodeDepth nodes passes. Code that
        // later recurses over the tree relies on this bound.
        if (depth > asset_limits::kMaxNodeDepth) {
            throw ModelFormatError("the nodes nest more than " +
                                   std::to_string(asset_limits::kMaxNodeDepth) + " deep");
        }
        for (size_t child : out.nodes[node].children) {
            paths[child] = paths[node] + "/" + out.nodes[child].name;
            pending.emplace_back(child, depth + 1);
        }
    }
    return paths;
}

}  // namespace engine
