// The horse model as the game uses it: the node order the rider camera and the jockey's
// controller rely on, its size, and clips that exist, loop cleanly and move the legs in a
// four-beat gallop.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/GltfReadBack.h"

namespace {

using engine::Vec3;
using tools_testing::findNode;

// Parses the generated horse once for the whole suite, then tests its node tree, its bounds at
// rest and its clips through read-only access. SetUpTestSuite fills the shared static model before
// the first test and TearDownTestSuite frees it after the last. The structure tests follow child
// indices with node, firstChild and firstMeshBelow. The motion tests pick a clip by name, turn one
// of its keys into a full pose with poseAtKey, and pass that pose to the read-back helpers for
// world-space points or matrices.
class HorseModel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        model_ = new tinygltf::Model(
            tools_testing::loadGlb(tools_testing::makeAsset("models/horse.glb"), "horse"));
    }
    static void TearDownTestSuite() {
        delete model_;
        model_ = nullptr;
    }

    const tinygltf::Model& model() const { return *model_; }
    // An index of -1 from findNode or firstChild becomes the largest size_t here, so at() throws
    // and the test fails instead of reading outside the node list.
    const tinygltf::Node& node(int index) const {
        return model_->nodes.at(static_cast<size_t>(index));
    }
    int firstChild(int index) const {
        return node(index).children.empty() ? -1 : node(index).children.front();
    }

    // The first node below `root` (depth first, parent before children) that carries a mesh.
    int firstMeshBelow(int root) const {
        // The root's own mesh is not considered. With children A (no mesh, child B with a mesh)
        // and C (with a mesh), the result is B, because A's whole subtree is searched before C.
        for (int child : node(root).children) {
            if (node(child).mesh >= 0) return child;
            const int found = firstMeshBelow(child);
            if (found >= 0) return found;
        }
        return -1;
    }

    // The pointer leads into the shared model's animation list, so it holds until
    // TearDownTestSuite. It is null for an unknown name, and the first clip wins if a name
    // repeats.
    const tinygltf::Animation* clip(const std::string& name) const {
        for (const tinygltf::Animation& a : model_->animations) {
            if (a.name == name) return &a;
        }
        return nullptr;
    }

    // The pose at key `key` of a clip whose channels share one set of key times.
    std::vector<tools_testing::NodePose> poseAtKey(const tinygltf::Animation& animation,
                                                   size_t key) const {
        // Starting from the rest pose gives nodes without a channel their stored place. The
        // channels then replace values rather than add to them, and a path other than translation
        // or rotation changes nothing.
        std::vector<tools_testing::NodePose> pose = tools_testing::restPose(*model_);
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const tinygltf::AnimationSampler& sampler =
                animation.samplers[static_cast<size_t>(channel.sampler)];
            auto& target = pose[static_cast<size_t>(channel.target_node)];
            if (channel.target_path == "translation") {
                // The key indexes the output values directly, which fits samplers that store one
                // value per key. A channel with fewer values than the key asks for throws here.
                target.translation = tools_testing::readVec3s(*model_, sampler.output).at(key);
            } else if (channel.target_path == "rotation") {
                const engine::Vec4 q = tools_testing::readVec4s(*model_, sampler.output).at(key);
                // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
                // Passing the four in stored order would give a different rotation.
                target.rotation = engine::Quat(q.w, q.x, q.y, q.z);
            }
        }
        return pose;
    }

    // Reads the first sampler's times only, and the tests use their count as the key count for the
    // whole clip. That is right as long as the channels share one set of times.
    std::vector<float> keyTimes(const tinygltf::Animation& animation) const {
        return tools_testing::readFloats(*model_, animation.samplers.front().input);
    }

    static inline tinygltf::Model* model_ = nullptr;
};

// The walk takes child number 0 at each step, so a node added ahead of RiderSeat or RiderView
// fails the test even though both names are still in the model.
TEST_F(HorseModel, FirstChildrenLeadFromTheSaddleToTheRiderViewBesideTheJockey) {
    const int saddle = findNode(model(), "Saddle");
    ASSERT_GE(saddle, 0);
    const int seat = firstChild(saddle);
    ASSERT_GE(seat, 0);
    EXPECT_EQ(node(seat).name, "RiderSeat");
    const int view = firstChild(seat);
    ASSERT_GE(view, 0);
    EXPECT_EQ(node(view).name, "RiderView");
    EXPECT_LT(node(view).mesh, 0) << "the rider view is an empty node";
    const int jockey = findNode(model(), "Jockey");
    ASSERT_GE(jockey, 0);
    const auto& saddleChildren = node(saddle).children;
    EXPECT_NE(std::find(saddleChildren.begin(), saddleChildren.end(), jockey),
              saddleChildren.end())
        << "the jockey sits on the saddle too, so hiding it leaves the view alone";
    // Torso has to be the first mesh met below Jockey, so another mesh placed before it in the
    // child order changes which part this search finds.
    const int torso = firstMeshBelow(jockey);
    ASSERT_GE(torso, 0);
    EXPECT_EQ(node(torso).name, "Torso");
    // Looks at the material of the torso's first primitive, so the textured part has to stay first
    // in the mesh.
    const auto& torsoMaterial = model().materials.at(static_cast<size_t>(
        model().meshes.at(static_cast<size_t>(node(torso).mesh)).primitives.front().material));
    EXPECT_GE(torsoMaterial.pbrMetallicRoughness.baseColorTexture.index, 0)
        << "the torso carries the silk";

    const int body = findNode(model(), "Body");
    ASSERT_GE(body, 0);
    std::vector<std::string> bodyChildren;
    // The names are compared as a list, so order and count matter: an extra child, or LegFR before
    // LegFL, fails just as a missing one does.
    for (int child : node(body).children) bodyChildren.push_back(node(child).name);
    EXPECT_EQ(bodyChildren,
              (std::vector<std::string>{"Neck", "LegFL", "LegFR", "LegBL", "LegBR", "Tail"}));
    EXPECT_EQ(node(firstChild(findNode(model(), "Neck"))).name, "Head");
    for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
        // The four lower legs share one name and findNode returns only the first match, so each is
        // reached through its own upper leg.
        EXPECT_EQ(node(firstChild(findNode(model(), leg))).name, "Lower") << leg;
    }
}

TEST_F(HorseModel, StandsOnTheGroundAtTheSizeOfARacehorse) {
    const auto pose = tools_testing::restPose(model());
    // Starting at opposite extremes lets the first point replace both corners. If no node hung
    // below Body, the corners would keep these values and the ground check would fail.
    Vec3 low(1e9f), high(-1e9f);
    std::vector<int> horseParts;
    for (size_t i = 0; i < model().nodes.size(); ++i) {
        // The horse alone: everything below Body.
        int top = static_cast<int>(i);
        // Climbs to the node without a parent. Body itself stops at once and counts as its own
        // top, so its mesh is measured together with its descendants.
        while (tools_testing::parentOf(model(), top) >= 0)
            top = tools_testing::parentOf(model(), top);
        if (node(top).name != "Body") continue;
        for (const Vec3& p : tools_testing::worldPositions(model(), pose, static_cast<int>(i))) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    EXPECT_NEAR(low.y, 0.0f, 0.01f) << "hooves on the ground";
    EXPECT_NEAR(high.z - low.z, 2.4f, 0.2f) << "nose to tail";
    EXPECT_GT(high.z, 1.2f) << "the head is at +Z";
    EXPECT_LT(high.x - low.x, 0.8f);
    Vec3 bodyTop(-1e9f);
    // Takes the points of Body's own mesh alone, so the neck and head cannot raise the height
    // being measured.
    for (const Vec3& p : tools_testing::worldPositions(model(), pose, findNode(model(), "Body")))
        bodyTop = glm::max(bodyTop, p);
    EXPECT_NEAR(bodyTop.y, 1.6f, 0.06f) << "withers";
}

TEST_F(HorseModel, ClipsExistWithTheirLengthsAndLoopingClipsEndOnTheirFirstKey) {
    // Each entry holds the length in seconds and whether the clip loops. A length of 0 means that
    // any positive length will do, as for the idle clips.
    const std::map<std::string, std::pair<float, bool>> expected = {
        {"Idle0", {0.0f, true}},      {"Idle1", {0.0f, true}},      {"Idle2", {0.0f, true}},
        {"Gallop", {0.6f, true}},     {"Jump", {1.1f, false}},      {"JockeyIdle", {0.0f, true}},
        {"JockeyRide", {0.6f, true}}, {"JockeyJump", {1.1f, false}}};
    // Comparing whole sets catches an unexpected clip as well as a missing one, so a clip added to
    // the model needs an entry in the table above.
    std::set<std::string> names;
    for (const tinygltf::Animation& a : model().animations) names.insert(a.name);
    std::set<std::string> expectedNames;
    for (const auto& [name, length] : expected) expectedNames.insert(name);
    EXPECT_EQ(names, expectedNames);

    for (const auto& [name, shape] : expected) {
        SCOPED_TRACE(name);
        const tinygltf::Animation* a = clip(name);
        ASSERT_NE(a, nullptr);
        ASSERT_FALSE(a->channels.empty());
        const std::vector<float> times = keyTimes(*a);
        EXPECT_EQ(times.front(), 0.0f);
        EXPECT_GT(times.back(), 0.0f);
        if (shape.first > 0.0f) {
            EXPECT_NEAR(times.back(), shape.first, 1e-4f);
        }
        // Jump and JockeyJump play once, so their last key is free to differ from their first.
        if (!shape.second) continue;
        for (const tinygltf::AnimationSampler& sampler : a->samplers) {
            // Linear samplers store one value per key, which makes front and back the first and
            // last key. A cubic spline would store tangents around each value, and the comparison
            // below would read those instead.
            EXPECT_EQ(sampler.interpolation, "LINEAR");
            if (tools_testing::readFloats(model(), sampler.input).size() < 2) continue;
            const auto& accessor = model().accessors.at(static_cast<size_t>(sampler.output));
            if (accessor.type == TINYGLTF_TYPE_VEC4) {
                const auto values = tools_testing::readVec4s(model(), sampler.output);
                // The comparison is exact. A quaternion that ended as the negative of its first
                // key would fail, though it stands for the same rotation.
                EXPECT_EQ(values.front(), values.back());
            } else {
                const auto values = tools_testing::readVec3s(model(), sampler.output);
                EXPECT_EQ(values.front(), values.back());
            }
        }
    }
}

TEST_F(HorseModel, GallopPlantsTheHoovesOneAfterAnotherInFourBeats) {
    const tinygltf::Animation* gallop = clip("Gallop");
    ASSERT_NE(gallop, nullptr);
    const size_t keys = keyTimes(*gallop).size();
    // For each leg, the key at which its hoof is lowest: mid-stance, when it bears the weight.
    std::map<std::string, size_t> lowestAt;
    std::map<std::string, float> travel;
    for (const char* leg : {"LegBL", "LegBR", "LegFL", "LegFR"}) {
        const int lower = node(findNode(model(), leg)).children.front();
        float lowest = 1e9f, highest = -1e9f;
        // Leaves out the last key, which repeats the first in a looping clip: with 9 keys, 0 to 7
        // are visited. Writing key + 1 < keys also avoids the wrap that keys - 1 would give for an
        // empty clip.
        for (size_t key = 0; key + 1 < keys; ++key) {
            const auto points =
                tools_testing::worldPositions(model(), poseAtKey(*gallop, key), lower);
            float hoof = 1e9f;
            for (const Vec3& p : points) hoof = std::min(hoof, p.y);
            // The strict comparison keeps the earliest key when several are equally low, so a hoof
            // that rests flat over a few keys is dated by its first contact.
            if (hoof < lowest) {
                lowest = hoof;
                lowestAt[leg] = key;
            }
            highest = std::max(highest, hoof);
        }
        // The lift is the range of the hoof's lowest point over the stride. A hoof going from 0.0
        // up to 0.3 gives 0.3, which passes the 0.25 limit below.
        travel[leg] = highest - lowest;
    }
    // Left hind, right hind, left fore, right fore: each later in the stride than the one before.
    EXPECT_LT(lowestAt["LegBL"], lowestAt["LegBR"]);
    EXPECT_LT(lowestAt["LegBR"], lowestAt["LegFL"]);
    EXPECT_LT(lowestAt["LegFL"], lowestAt["LegFR"]);
    for (const auto& [leg, lift] : travel)
        EXPECT_GT(lift, 0.25f) << leg << " hardly leaves the ground";
}

TEST_F(HorseModel, JumpPitchesTheBodyNoseUpThenNoseDown) {
    const tinygltf::Animation* jump = clip("Jump");
    ASSERT_NE(jump, nullptr);
    const int body = findNode(model(), "Body");
    // Both start at level, so a pose that never tilts leaves them at 0 and fails the limits below.
    float mostUp = 0.0f, mostDown = 0.0f;
    size_t upAt = 0, downAt = 0;
    for (size_t key = 0; key < keyTimes(*jump).size(); ++key) {
        const engine::Mat4 world = tools_testing::worldMatrix(model(), poseAtKey(*jump, key), body);
        // Column 2 of the matrix is where the body's local +Z axis ends up. For a unit axis its y
        // is the sine of the pitch, so the 0.15 limits ask for about 8.6 degrees each way.
        const float noseUp = Vec3(world[2]).y;  // how far the body's forward axis points up
        if (noseUp > mostUp) {
            mostUp = noseUp;
            upAt = key;
        }
        if (noseUp < mostDown) {
            mostDown = noseUp;
            downAt = key;
        }
    }
    EXPECT_GT(mostUp, 0.15f);
    EXPECT_LT(mostDown, -0.15f);
    EXPECT_LT(upAt, downAt);
}

}  // namespace
