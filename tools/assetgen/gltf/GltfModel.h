#pragma once
// A model as the GLB writer takes it: textures, materials, meshes, a node tree and clips, all
// referring to each other by index. Everything is in glTF's own space (right-handed, +Y up,
// front +Z, metres); the game's loader turns it into the left-handed world.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace assetgen {

struct GltfTexture {
    std::string name;
    std::vector<uint8_t> png;
    bool repeat = true;  // false clamps at the edges (atlases whose areas must not bleed)
};

struct GltfMaterial {
    std::string name;
    engine::Color baseColor;  // linear factor, multiplied with the texture
    int texture = -1;         // index into textures, or -1 for a plain colour
    float metallic = 0.0f;
    float roughness = 0.85f;
};

struct GltfPrimitive {
    engine::Mesh mesh;  // positions, normals and uvs all filled
    int material = 0;
};

struct GltfMesh {
    std::string name;
    std::vector<GltfPrimitive> primitives;
};

struct GltfNode {
    std::string name;
    engine::Vec3 translation{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 scale{1.0f};
    int mesh = -1;
    std::vector<int> children;
};

enum class AnimatedProperty { Translation, Rotation, Scale };

struct GltfChannel {
    int node = 0;
    AnimatedProperty property = AnimatedProperty::Rotation;
    std::vector<float> times;          // seconds, increasing, starting at 0
    std::vector<engine::Vec4> values;  // xyz for translation and scale, xyzw for rotation
};

struct GltfClip {
    std::string name;
    std::vector<GltfChannel> channels;
};

struct GltfModel {
    std::vector<GltfTexture> textures;
    std::vector<GltfMaterial> materials;
    std::vector<GltfMesh> meshes;
    std::vector<GltfNode> nodes;
    std::vector<int> roots;  // the scene's top nodes, in order
    std::vector<GltfClip> clips;

    int addTexture(GltfTexture texture);
    int addMaterial(GltfMaterial material);
    int addMesh(GltfMesh mesh);
    // Appends a node under `parent` (-1 for a top node) after its existing children.
    int addNode(std::string name, int parent, engine::Vec3 translation, int mesh = -1);
};

}  // namespace assetgen
