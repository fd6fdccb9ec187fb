// The glTF loader on any bytes, read as a .glb or a .gltf: a model whose meshes, nodes and clips
// hold together, or a refusal. The model's folder does not exist, so a file it names is never
// there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/ModelFile.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Normals and uvs are optional, so an empty array passes, but a filled one must match the
// positions one for one. A mesh without indices passes as well.
void checkMesh(const engine::Mesh& mesh) {
    const size_t count = mesh.positions.size();
    fuzz::check(mesh.normals.empty() || mesh.normals.size() == count, "one normal per position");
    fuzz::check(mesh.uvs.empty() || mesh.uvs.size() == count, "one uv per position");
    fuzz::check(mesh.indices.size() % 3 == 0, "indices come in triangles");
    // Indices count from zero: with 4 positions, 3 passes and 4 fails. A mesh without positions
    // can therefore hold no index.
    fuzz::check(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                            [count](uint32_t index) { return index < count; }),
                "every index names a position");
}

template <class Value>
void checkTrack(const engine::KeyTrack<Value>& track) {
    fuzz::check(track.times.size() == track.values.size(), "one value per key time");
    // Equal neighbours count as sorted, so key times 0, 1, 1, 2 pass and 0, 2, 1 fail.
    fuzz::check(std::is_sorted(track.times.begin(), track.times.end()), "key times ascend");
}

void checkClip(const engine::AnimationClip& clip) {
    for (const engine::AnimationChannel& channel : clip.channels()) {
        checkTrack(channel.position);
        checkTrack(channel.rotation);
        checkTrack(channel.scale);
        engine::NodePose pose;
        // Before the start, at the start, halfway and past the end: a clip of length 2 is sampled
        // at -1, 0, 1 and 3. The pose is not examined; the calls are made so that a bad key lookup
        // shows up as a crash or a sanitizer report.
        for (float seconds : {-1.0f, 0.0f, clip.length() * 0.5f, clip.length() + 1.0f}) {
            channel.sampleInto(seconds, pose);
        }
    }
}

void checkModel(const engine::ModelAsset& model) {
    const size_t count = model.nodes.size();
    // A model without nodes passes only if it has no roots either, since no index is below 0.
    for (size_t root : model.roots) fuzz::check(root < count, "every root is a node");
    for (const engine::ModelNode& node : model.nodes) {
        for (size_t child : node.children) fuzz::check(child < count, "every child is a node");
        for (const engine::ModelPart& part : node.parts) {
            // This has to come before checkMesh, which is given the dereferenced pointer.
            fuzz::check(part.mesh != nullptr, "every part has a mesh");
            checkMesh(*part.mesh);
        }
    }
    for (const auto& clip : model.clips) {
        fuzz::check(clip != nullptr, "every clip is there");
        checkClip(*clip);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path nowhere = "/nonexistent/hr-fuzz-model";
    const engine::ModelFileResult result = engine::readModelBytes(
        std::vector<unsigned char>(data, data + size), nowhere, nowhere, "models/fuzz.glb");
    if (!result.model) {
        fuzz::check(!result.problem.empty(), "a refused model says why");
        return 0;
    }
    checkModel(*result.model);
    return 0;
}
