/*
 * Appends parts to a model and returns each one's index, by which later parts refer to it. So the
 * order is bottom-up: textures before their materials, meshes and parent nodes before the nodes
 * that name them. Indices stay valid because these methods only append.
 */
#include "tools/assetgen/gltf/GltfModel.h"

#include <cassert>

namespace assetgen {

int GltfModel::addTexture(GltfTexture texture) {
    textures.push_back(std::move(texture));
    return static_cast<int>(textures.size()) - 1;
}

int GltfModel::addMaterial(GltfMaterial material) {
    assert(material.texture < static_cast<int>(textures.size()));
    materials.push_back(std::move(material));
    return static_cast<int>(materials.size()) - 1;
}

int GltfModel::addMesh(GltfMesh mesh) {
    meshes.push_back(std::move(mesh));
    return static_cast<int>(meshes.size()) - 1;
}

int GltfModel::addNode(std::string name, int parent, engine::Vec3 translation, int mesh) {
    assert(parent < static_cast<int>(nodes.size()) && mesh < static_cast<int>(meshes.size()));
    GltfNode node;
    node.name = std::move(name);
    node.translation = translation;
    node.mesh = mesh;
    nodes.push_back(std::move(node));
    const int index = static_cast<int>(nodes.size()) - 1;
    // A node lands in exactly one list, the roots or its parent's children.
    if (parent < 0) {
        roots.push_back(index);
    } else {
        nodes[parent].children.push_back(index);
    }
    return index;
}

}  // namespace assetgen
