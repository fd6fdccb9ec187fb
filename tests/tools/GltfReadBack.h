#pragma once
// Reading generated files back the way an outside loader would: tinygltf for models, plus the
// few accessor and node helpers the tests need.

#include <tiny_gltf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace tools_testing {

// The bytes the generator makes for one catalogue path (fails the test if there is no such entry).
std::vector<uint8_t> makeAsset(const std::string& path);

// Parses a .glb; reports tinygltf's errors and warnings as a test failure.
tinygltf::Model loadGlb(const std::vector<uint8_t>& bytes, const std::string& label);

std::vector<float> readFloats(const tinygltf::Model& model, int accessor);
std::vector<engine::Vec2> readVec2s(const tinygltf::Model& model, int accessor);
std::vector<engine::Vec3> readVec3s(const tinygltf::Model& model, int accessor);
std::vector<engine::Vec4> readVec4s(const tinygltf::Model& model, int accessor);
std::vector<uint32_t> readIndices(const tinygltf::Model& model, int accessor);

int findNode(const tinygltf::Model& model, const std::string& name);  // first by index, or -1
int parentOf(const tinygltf::Model& model, int node);                 // -1 for a top node

// A node's place in the model: its parents' transforms and its own, from each node's TRS with
// `pose` (one translation and rotation per node) taking the place of the stored values.
struct NodePose {
    engine::Vec3 translation{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
std::vector<NodePose> restPose(const tinygltf::Model& model);
engine::Mat4 worldMatrix(const tinygltf::Model& model, const std::vector<NodePose>& pose, int node);

// Positions of every primitive of a node's mesh, in world space for the pose.
std::vector<engine::Vec3> worldPositions(const tinygltf::Model& model,
                                         const std::vector<NodePose>& pose, int node);

}  // namespace tools_testing
