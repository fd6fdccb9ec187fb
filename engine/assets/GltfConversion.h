#pragma once
// Private to the model loader: turning a parsed glTF file into a ModelAsset. Every index and
// byte range the file gives is checked before use; a file that does not hold together raises
// ModelFormatError, which the loader turns into its refusal.

#include <tiny_gltf.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetLimits.h"
#include "engine/assets/ModelAsset.h"
#include "engine/assets/ModelFile.h"

namespace engine {

class ModelFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GltfContext {
    explicit GltfContext(const tinygltf::Model& model) : gltf(model) {}

    const tinygltf::Model& gltf;
    // Problems that leave the model usable (a picture that cannot be read, a skipped primitive).
    std::vector<std::string> issues;
    size_t elementsLeft = asset_limits::kMaxElements;
    ModelPictures pictures;
};

// "what N" when `index` is not below `count`.
void checkIndex(int index, size_t count, const std::string& what);

// --- accessors (GltfAccessors.cpp) ---
// The accessor's elements as floats, `components` per element. FLOAT data; normalised integers
// too when `acceptNormalized`.
std::vector<float> readFloats(GltfContext& context, int accessor, int type, bool acceptNormalized,
                              const std::string& what);
std::vector<uint32_t> readIndices(GltfContext& context, int accessor, const std::string& what);
// The bytes of a buffer view, checked against its buffer.
const unsigned char* bufferViewBytes(const tinygltf::Model& gltf, int view, size_t& size);

// --- the node tree (GltfNodes.cpp) ---
// Fills `out.nodes` (names, placement, children) and `out.roots`; returns every node's path
// below the model root, empty for nodes outside the scene.
std::vector<std::string> convertNodes(GltfContext& context, ModelAsset& out);

// --- looks (GltfLooks.cpp) ---
class LookTable {
public:
    explicit LookTable(GltfContext& context) : context_(context) {}
    // The look of a material; -1 is the default white look.
    SurfaceLook look(int material);

private:
    std::shared_ptr<const Image> picture(int image);
    GltfContext& context_;
    std::vector<std::shared_ptr<const Image>> pictures_;
    std::vector<bool> picturesTried_;
};

// --- meshes (GltfMeshes.cpp) ---
std::vector<ModelPart> convertMesh(GltfContext& context, LookTable& looks, int mesh);

// --- animation clips (GltfClips.cpp) ---
std::vector<std::shared_ptr<const AnimationClip>> convertClips(
    GltfContext& context, const std::vector<std::string>& nodePaths);

}  // namespace engine
