#pragma once
// A model file as the game sees it: a tree of named nodes with their local placement, the
// meshes they carry with how those look, and the model's animation clips. Everything is already
// in the game's left-handed frame (+X right, +Y up, +Z forward), in metres.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/MeshShape.h"
#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace engine {

// One mesh of a node with one look. Primitives of a glTF mesh that share a material are merged
// into one part; each further material makes another part.
struct ModelPart {
    std::shared_ptr<const Mesh> mesh;
    SurfaceLook look;
};

struct ModelNode {
    // From the file ('/' replaced by '_', as it separates path parts); "node<i>" when unnamed,
    // i being the node's index in the file.
    std::string name;
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    Vec3 scale{1.0f};
    std::vector<size_t> children;  // indices into ModelAsset::nodes, in file order
    std::vector<ModelPart> parts;  // empty for a node without a mesh
};

// A material of the file, whether or not a mesh uses it, so that looks can be swapped by name.
struct ModelMaterial {
    std::string name;  // from the file; "material<i>" when unnamed, i being its index
    SurfaceLook look;
};

struct ModelAsset {
    std::string source;            // the asset path it was loaded from
    std::vector<ModelNode> nodes;  // in file order; only those reachable from `roots` are used
    std::vector<size_t> roots;     // the nodes of the file's scene, in order
    std::vector<std::shared_ptr<const AnimationClip>> clips;  // in file order
    std::vector<ModelMaterial> materials;                     // in file order

    // A node by its path of names below the model root ("Body/Neck"), or null.
    const ModelNode* node(std::string_view path) const;
    // The first material with this name, or null.
    const ModelMaterial* material(std::string_view name) const;
};

}  // namespace engine
