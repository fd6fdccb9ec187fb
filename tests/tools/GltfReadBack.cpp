/*
 * Makes one generated asset by its catalogue path, parses the bytes as binary glTF and hands the
 * contents back in engine types for the tests to compare. The bytes from makeAsset go to loadGlb,
 * and the model it returns feeds every other helper, which address accessors and nodes by index.
 * restPose gives one pose per node, and worldMatrix and worldPositions combine such poses up the
 * parent chain. Failed checks are recorded as non-fatal test failures and the helper still returns
 * a value, while an index checked with at() throws when it is out of range.
 */
#include "tests/tools/GltfReadBack.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/PictureDecoder.h"
#include "tools/assetgen/AssetCatalogue.h"

namespace tools_testing {

namespace {

// Embedded pictures go through the game's decoder, as they do in the game, never through the
// parser's own.
bool decodeLikeTheGame(tinygltf::Image* image, int, std::string* error, std::string*, int, int,
                       const unsigned char* bytes, int size, void*) {
    std::string problem;
    std::shared_ptr<engine::Image> picture =
        engine::decodePicture(bytes, static_cast<size_t>(size), image->name, problem);
    if (!picture) {
        // Appended, not assigned, so messages the parser has already gathered survive.
        if (error) *error += image->name + ": " + problem + "\n";
        return false;
    }
    image->width = picture->width;
    image->height = picture->height;
    image->component = picture->channels;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(picture->pixels);
    return true;
}

}  // namespace

std::vector<uint8_t> makeAsset(const std::string& path) {
    // The path must match exactly, and make() is called only on the match.
    for (const assetgen::AssetFile& file : assetgen::assetCatalogue()) {
        if (file.path == path) return file.make();
    }
    // The ASSERT macros need a void function, so this records the failure and returns no bytes;
    // loadGlb then reports a second failure for them.
    ADD_FAILURE() << "no asset " << path << " in the catalogue";
    return {};
}

tinygltf::Model loadGlb(const std::vector<uint8_t>& bytes, const std::string& label) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(decodeLikeTheGame, nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const bool loaded = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                    static_cast<unsigned int>(bytes.size()));
    EXPECT_TRUE(loaded) << label << ": " << error;
    // A warning alone fails the test, even when the model loaded.
    EXPECT_EQ(warning, "") << label;
    return model;
}

namespace {

// T must be exactly `components` packed floats, because each element is copied whole as sizeof(T)
// bytes.
template <typename T>
std::vector<T> readAs(const tinygltf::Model& model, int index, int components) {
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<size_t>(index));
    const tinygltf::BufferView& view =
        model.bufferViews.at(static_cast<size_t>(accessor.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<size_t>(view.buffer));
    EXPECT_EQ(accessor.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
    EXPECT_EQ(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)), components);
    // A stride of 0 means tightly packed in glTF. For a Vec3, element 2 then starts 24 bytes in;
    // in an interleaved view with stride 32 it starts 64 bytes in.
    const size_t stride = view.byteStride != 0 ? view.byteStride : sizeof(T);
    std::vector<T> out(accessor.count);
    for (size_t i = 0; i < accessor.count; ++i) {
        std::memcpy(&out[i],
                    buffer.data.data() + view.byteOffset + accessor.byteOffset + i * stride,
                    sizeof(T));
    }
    return out;
}

}  // namespace

std::vector<float> readFloats(const tinygltf::Model& m, int a) {
    return readAs<float>(m, a, 1);
}
std::vector<engine::Vec2> readVec2s(const tinygltf::Model& m, int a) {
    return readAs<engine::Vec2>(m, a, 2);
}
std::vector<engine::Vec3> readVec3s(const tinygltf::Model& m, int a) {
    return readAs<engine::Vec3>(m, a, 3);
}
std::vector<engine::Vec4> readVec4s(const tinygltf::Model& m, int a) {
    return readAs<engine::Vec4>(m, a, 4);
}

std::vector<uint32_t> readIndices(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<size_t>(index));
    const tinygltf::BufferView& view =
        model.bufferViews.at(static_cast<size_t>(accessor.bufferView));
    // Indices are read as tightly packed, without the view's stride: index 3 lies 6 bytes in for
    // 16-bit values and 12 for 32-bit ones.
    const uint8_t* data = model.buffers.at(static_cast<size_t>(view.buffer)).data.data() +
                          view.byteOffset + accessor.byteOffset;
    std::vector<uint32_t> out;
    for (size_t i = 0; i < accessor.count; ++i) {
        if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t v;
            std::memcpy(&v, data + 2 * i, 2);
            out.push_back(v);
        } else {
            EXPECT_EQ(accessor.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
            uint32_t v;
            std::memcpy(&v, data + 4 * i, 4);
            out.push_back(v);
        }
    }
    return out;
}

// The first node of that name wins; -1 means none.
int findNode(const tinygltf::Model& model, const std::string& name) {
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// glTF nodes list only their children, so the parent is found by searching them all. The -1 for a
// root is what ends the climb in worldMatrix.
int parentOf(const tinygltf::Model& model, int node) {
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        for (int child : model.nodes[i].children) {
            if (child == node) return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<NodePose> restPose(const tinygltf::Model& model) {
    std::vector<NodePose> pose(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const tinygltf::Node& n = model.nodes[i];
        // worldMatrix applies only rotation and translation, so a matrix or scale on a node would
        // be silently lost from the results.
        EXPECT_TRUE(n.matrix.empty()) << n.name;
        EXPECT_TRUE(n.scale.empty()) << n.name;
        if (n.translation.size() == 3) {
            pose[i].translation = engine::Vec3(static_cast<float>(n.translation[0]),
                                               static_cast<float>(n.translation[1]),
                                               static_cast<float>(n.translation[2]));
        }
        if (n.rotation.size() == 4) {
            // glTF stores x, y, z, w but the constructor takes w first: (0, 0, 0, 1) becomes
            // Quat(1, 0, 0, 0), no rotation.
            pose[i].rotation =
                engine::Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        }
    }
    return pose;
}

// The pose must have an entry for the node and each of its ancestors. A node of -1 gives the
// identity.
engine::Mat4 worldMatrix(const tinygltf::Model& model, const std::vector<NodePose>& pose,
                         int node) {
    engine::Mat4 m(1.0f);
    for (int n = node; n >= 0; n = parentOf(model, n)) {
        const NodePose& p = pose[static_cast<size_t>(n)];
        engine::Mat4 local = glm::mat4_cast(p.rotation);
        local[3] = engine::Vec4(p.translation, 1.0f);
        // Each ancestor multiplies from the left, so the node's own transform acts first. Without
        // rotations, a child at (0, 0, 2) under a root at (0, 1, 0) ends at (0, 1, 2).
        m = local * m;
    }
    return m;
}

// Vertices come in stored order, primitive after primitive, not expanded by the indices; skin
// weights play no part. A node without a mesh gives an empty list.
std::vector<engine::Vec3> worldPositions(const tinygltf::Model& model,
                                         const std::vector<NodePose>& pose, int node) {
    std::vector<engine::Vec3> out;
    const int mesh = model.nodes.at(static_cast<size_t>(node)).mesh;
    if (mesh < 0) return out;
    const engine::Mat4 world = worldMatrix(model, pose, node);
    for (const tinygltf::Primitive& primitive :
         model.meshes[static_cast<size_t>(mesh)].primitives) {
        for (const engine::Vec3& p : readVec3s(model, primitive.attributes.at("POSITION"))) {
            out.emplace_back(world * engine::Vec4(p, 1.0f));
        }
    }
    return out;
}

}  // namespace tools_testing
