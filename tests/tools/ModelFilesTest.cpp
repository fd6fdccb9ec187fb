// Every generated model is standard glTF that an outside loader reads back, with the attributes,
// faces and named nodes the game's loader relies on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/GltfReadBack.h"
#include "tools/assetgen/AssetCatalogue.h"

namespace {

using engine::Vec3;
using tools_testing::loadGlb;

// Generates models from the asset catalogue, reads them back through tinygltf and checks geometry,
// images, materials and node names. modelPaths picks the .glb entries, and the first test loads
// each one and passes its primitives to expectWellFormedPrimitive. The other two tests look nodes
// up by name in chosen models, and the hurdle test also measures its rails in world space. The
// tests share no state: each loads its own models.
std::vector<std::string> modelPaths() {
    std::vector<std::string> paths;
    for (const assetgen::AssetFile& file : assetgen::assetCatalogue()) {
        if (file.path.ends_with(".glb")) paths.push_back(file.path);
    }
    return paths;
}

// An ASSERT in here returns from this function only, so the caller goes on with the next primitive
// after a failure. The order of the checks matters, since the later loops index the arrays on the
// strength of the earlier ones.
void expectWellFormedPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                               const std::string& where) {
    ASSERT_EQ(primitive.mode, TINYGLTF_MODE_TRIANGLES) << where;
    ASSERT_EQ(primitive.attributes.count("POSITION"), 1u) << where;
    ASSERT_EQ(primitive.attributes.count("NORMAL"), 1u) << where;
    ASSERT_EQ(primitive.attributes.count("TEXCOORD_0"), 1u) << where;
    ASSERT_GE(primitive.material, 0) << where;
    const auto positions = tools_testing::readVec3s(model, primitive.attributes.at("POSITION"));
    const auto normals = tools_testing::readVec3s(model, primitive.attributes.at("NORMAL"));
    const auto uvs = tools_testing::readVec2s(model, primitive.attributes.at("TEXCOORD_0"));
    const auto indices = tools_testing::readIndices(model, primitive.indices);
    // Indices are checked against the position count alone, so equal sizes are what keep the
    // normal lookups below in range.
    ASSERT_EQ(normals.size(), positions.size()) << where;
    ASSERT_EQ(uvs.size(), positions.size()) << where;
    ASSERT_FALSE(indices.empty()) << where;
    // Whole triangles are needed because the loops below read i + 1 and i + 2 without a check of
    // their own.
    ASSERT_EQ(indices.size() % 3, 0u) << where;
    // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1), so a normal of (0,0,1)
    // gives 1 and passes, while swapping the last two corners gives -1. A triangle without area
    // gives 0 and is counted as wrong too.
    int facingWrong = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        ASSERT_LT(std::max({indices[i], indices[i + 1], indices[i + 2]}), positions.size())
            << where;
        const Vec3& a = positions[indices[i]];
        const Vec3& b = positions[indices[i + 1]];
        const Vec3& c = positions[indices[i + 2]];
        // The first corner's normal stands for the whole face, so the unit-length check also
        // covers just the vertices that begin a triangle.
        const Vec3 n = normals[indices[i]];
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << where;
        // Counter-clockwise seen from the side the normal points to: the loader turns both round
        // together, so a face whose winding and normal disagree renders inside out.
        if (glm::dot(glm::cross(b - a, c - a), n) <= 0.0f) ++facingWrong;
    }
    EXPECT_EQ(facingWrong, 0) << where;
    // Inside-out shapes flip normals and winding together, so the check above misses them. Faces
    // that point away from the primitive's middle enclose a positive volume (flat ones none).
    Vec3 middle(0.0f);
    for (const Vec3& p : positions) middle += p;
    // The division cannot be by zero: there is at least one index by now, and each was found to be
    // below the position count.
    middle /= static_cast<float>(positions.size());
    double volume = 0.0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        // Each term is the signed volume of the tetrahedron between the middle and one face.
        // Corners at (1,0,0), (0,1,0) and (0,0,1) from the middle add 1/6, and the opposite
        // winding subtracts it.
        volume += glm::dot(positions[indices[i]] - middle,
                           glm::cross(positions[indices[i + 1]] - middle,
                                      positions[indices[i + 2]] - middle)) /
                  6.0;
    }
    // The small negative allowance is for rounding, since a flat shape's sum should be 0 but may
    // land just below it.
    EXPECT_GE(volume, -1e-6) << where << " is inside out";
}

TEST(ModelFiles, EveryModelLoadsBackWithTrianglesThatFaceTheirNormals) {
    const std::vector<std::string> paths = modelPaths();
    // The fixed count stops an empty list from passing the loop unnoticed, and it has to change
    // whenever a .glb is added to the catalogue or removed.
    ASSERT_EQ(paths.size(), 10u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const tinygltf::Model model = loadGlb(tools_testing::makeAsset(path), path);
        ASSERT_EQ(model.scenes.size(), 1u);
        ASSERT_FALSE(model.meshes.empty());
        for (const tinygltf::Mesh& mesh : model.meshes) {
            for (const tinygltf::Primitive& primitive : mesh.primitives) {
                expectWellFormedPrimitive(model, primitive, mesh.name);
            }
        }
        for (const tinygltf::Image& image : model.images) {
            EXPECT_GT(image.width, 0) << image.name << " did not decode";
            EXPECT_EQ(image.mimeType, "image/png");
        }
        for (const tinygltf::Material& material : model.materials) {
            EXPECT_EQ(material.pbrMetallicRoughness.baseColorFactor.size(), 4u) << material.name;
        }
    }
}

TEST(ModelFiles, NamedNodesThatScenesAndTheGameLookUpArePresent) {
    const struct {
        const char* path;
        std::vector<std::string> nodes;
    } cases[] = {
        {"models/horse.glb",
         {"Body", "Neck", "Head", "LegFL", "LegFR", "LegBL", "LegBR", "Lower", "Tail", "Saddle",
          "RiderSeat", "RiderView", "Jockey", "Torso", "Helmet", "ArmL", "ArmR", "LegL", "LegR"}},
        {"models/hurdle.glb", {"Post0", "Post1", "Rail0", "Rail1", "Rail2"}},
        {"models/track.glb", {"Ground", "Track", "BorderInner", "BorderOuter"}},
        {"models/stable.glb", {"Barn", "Yard", "Fence", "Stall0", "Stall7"}},
        {"models/paddock.glb", {"Ground", "Yard", "Fence", "Gallop", "Rails"}},
        {"models/startgate.glb", {"Frame", "Gate0", "Gate7"}},
        {"models/tree0.glb", {"Trunk", "Crown"}},
    };
    // Only the presence of each name is tested, so extra nodes are allowed. EXPECT lets one run
    // report each missing name instead of stopping at the first.
    for (const auto& c : cases) {
        const tinygltf::Model model = loadGlb(tools_testing::makeAsset(c.path), c.path);
        for (const std::string& name : c.nodes)
            EXPECT_GE(tools_testing::findNode(model, name), 0) << c.path << " " << name;
    }
}

TEST(ModelFiles, HurdleRailsAreSeparateTopNodesStackedUpToAboutAMetre) {
    const tinygltf::Model model = loadGlb(tools_testing::makeAsset("models/hurdle.glb"), "hurdle");
    const auto pose = tools_testing::restPose(model);
    // Holds the top of the rail below, starting from the ground. If Rail0 ends at 0.4, the lowest
    // point of Rail1 has to be above 0.4, so the rails may neither touch nor overlap.
    float lastHeight = 0.0f;
    for (const char* name : {"Rail0", "Rail1", "Rail2"}) {
        const int rail = tools_testing::findNode(model, name);
        ASSERT_GE(rail, 0);
        EXPECT_EQ(tools_testing::parentOf(model, rail), -1) << name << " must come off on its own";
        Vec3 low(1e9f), high(-1e9f);
        for (const Vec3& p : tools_testing::worldPositions(model, pose, rail)) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        EXPECT_NEAR(high.x - low.x, 4.0f, 0.2f) << name;
        EXPECT_GT(low.y, lastHeight) << name;
        lastHeight = high.y;
    }
    // After the loop this is the top of Rail2, which has to lie between 0.9 and 1.1.
    EXPECT_NEAR(lastHeight, 1.0f, 0.1f);
}

}  // namespace
