// Loading small models: the node tree and its placement, the mirror into the game's left-handed
// frame, looks and pictures, and the animation clips.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/GltfBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vec3;
using nlohmann::json;
using testing_support::GltfBuilder;
using testing_support::trianglePrimitive;

// A quaternion holds the sine and cosine of half the angle, and for a quarter turn that half is 45
// degrees, where both are sqrt(0.5).
const float kHalfRoot2 = std::sqrt(0.5f);
// A quarter turn about +Y as glTF writes it (x, y, z, w): the front (+Z) turns to +X.
const json kQuarterTurn = {0.0f, kHalfRoot2, 0.0f, kHalfRoot2};

void expectNear(const Vec3& got, const Vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(got, expected), 0.0f, 1e-5f)
        << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// gtest builds a new fixture for each test, so every test starts with its own folder, log and
// library.
class ModelLoader : public testing::Test {
protected:
    std::shared_ptr<const engine::ModelAsset> load(const GltfBuilder& b,
                                                   const std::string& path = "models/test.glb") {
        // The file goes to disk before the library is asked for it. The library is expected to
        // keep models by path, so a second model in one test needs a path of its own.
        b.write(assets / path);
        return library.model(path);
    }

    testing_support::TempFolder assets{"hr-assets"};
    engine::Log log;
    // Declared last because it is constructed from the folder's path and the log; it is also
    // destroyed first, while both still exist.
    engine::AssetLibrary library{assets.path(), log};
};

// Covers naming, the tree, and placement given both as separate values and as a matrix. The mirror
// negates x, so a translation of (1, 2, 3) arrives as (-1, 2, 3), and a turn that brought the
// front to +X brings it to -X.
TEST_F(ModelLoader, KeepsTheNodeTreeAndMirrorsPlacementIntoTheGameFrame) {
    GltfBuilder b;
    const int body = b.node({{"name", "Body"},
                             {"translation", {1, 2, 3}},
                             {"rotation", kQuarterTurn},
                             {"scale", {1, 2, 1}}});
    b.node(json::object(), body);
    // Slashes separate the levels in lookups such as "Saddle/Jockey", so one inside a name has to
    // come out as an underscore.
    b.node({{"name", "Leg/Front"}}, body);
    // The same kind of placement as a matrix: move 1 along +X, quarter turn, scale 2.
    const int saddle =
        b.node({{"name", "Saddle"}, {"matrix", {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 0, 0, 1}}});
    b.node({{"name", "Jockey"}}, saddle);
    // Pushed straight into doc, since node() would list it in the scene or below a parent; with
    // neither, the loader has to leave it out.
    b.doc["nodes"].push_back({{"name", "NotInTheScene"}});

    auto model = load(b);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->roots.size(), 2u);
    const engine::ModelNode& bodyNode = model->nodes[model->roots[0]];
    EXPECT_EQ(bodyNode.name, "Body");
    ASSERT_EQ(bodyNode.children.size(), 2u);
    EXPECT_EQ(model->nodes[bodyNode.children[0]].name, "node1");  // unnamed: by file index
    EXPECT_EQ(model->nodes[bodyNode.children[1]].name, "Leg_Front");
    EXPECT_NE(model->node("Saddle/Jockey"), nullptr);
    EXPECT_EQ(model->node("NotInTheScene"), nullptr);

    // glTF's +X is the asset's left, which is the game's -X; the front stays +Z.
    expectNear(bodyNode.position, Vec3(-1, 2, 3), "position");
    expectNear(bodyNode.rotation * engine::axes::forward, Vec3(-1, 0, 0), "turned front");
    expectNear(bodyNode.scale, Vec3(1, 2, 1), "scale");
    const engine::ModelNode& saddleNode = *model->node("Saddle");
    expectNear(saddleNode.position, Vec3(-1, 0, 0), "matrix position");
    // The matrix is stored column by column: the first three columns, (0, 0, -2), (0, 2, 0) and
    // (2, 0, 0), each have length 2, the scale. The third is where +Z goes, +X before the mirror
    // and -X after it.
    expectNear(saddleNode.rotation * engine::axes::forward, Vec3(-1, 0, 0), "matrix turn");
    expectNear(saddleNode.scale, Vec3(2.0f), "matrix scale");
}

// A mirror reverses how a winding looks, and so does the change to a left-handed frame. The two
// cancel, so the order of the corners has to survive loading; swapping two indices would turn the
// triangle inside out.
TEST_F(ModelLoader, MirroredTrianglesKeepTheirFrontOutside) {
    GltfBuilder b;
    // A triangle facing +X (counter-clockwise seen from +X), on a node at glTF +X.
    const int mesh = b.mesh({trianglePrimitive(b, {1, 0, 0, 1, 1, 0, 1, 0, 1}, {0, 1, 2}, -1,
                                               {1, 0, 0, 1, 0, 0, 1, 0, 0})});
    b.node({{"name", "Wall"}, {"mesh", mesh}, {"translation", {2, 0, 0}}});

    auto model = load(b);
    ASSERT_NE(model, nullptr);
    const engine::ModelNode& wall = *model->node("Wall");
    expectNear(wall.position, Vec3(-2, 0, 0), "node");
    ASSERT_EQ(wall.parts.size(), 1u);
    const engine::Mesh& m = *wall.parts[0].mesh;
    ASSERT_EQ(m.triangleCount(), 1u);
    for (const Vec3& p : m.positions) EXPECT_FLOAT_EQ(p.x, -1.0f);
    expectNear(m.normals[0], Vec3(-1, 0, 0), "normal");
    // Still counter-clockwise seen from outside, now in the left-handed world: the right-hand
    // rule's cross product of the winding points against the outward normal.
    const Vec3 a = m.positions[m.indices[0]];
    // The edges are (0, 1, 0) and (0, 0, 1) before and after the mirror, so the cross product
    // stays (1, 0, 0) while the normal has become (-1, 0, 0); hence the minus sign in the check.
    const Vec3 face =
        glm::normalize(glm::cross(m.positions[m.indices[1]] - a, m.positions[m.indices[2]] - a));
    expectNear(-face, m.normals[0], "winding");
}

// Parts are grouped by material: three primitives with coat, green, coat give two parts, in the
// order each material first appears.
TEST_F(ModelLoader, LooksComeFromMaterialsAndTheirPictures) {
    GltfBuilder b;
    const int texture =
        b.texture(testing_support::encodePng(2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 128}));
    const int coat = b.material(
        {{"pbrMetallicRoughness",
          {{"baseColorFactor", {0.5, 0.25, 1, 1}}, {"baseColorTexture", {{"index", texture}}}}}});
    const int green = b.material({{"pbrMetallicRoughness", {{"baseColorFactor", {0, 1, 0, 0.5}}}}});
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<float> uvs = {0, 0, 1, 0, 0, 1};
    // Two primitives share the coat and merge; the green one is a second part.
    const int mesh = b.mesh({trianglePrimitive(b, triangle, {0, 1, 2}, coat, {}, uvs),
                             trianglePrimitive(b, triangle, {0, 1, 2}, green),
                             trianglePrimitive(b, triangle, {2, 1, 0}, coat, {}, uvs)},
                            "Body");
    b.node({{"name", "Body"}, {"mesh", mesh}});
    b.node({{"name", "Twin"}, {"mesh", mesh}});

    auto model = load(b);
    ASSERT_NE(model, nullptr);
    const auto& parts = model->node("Body")->parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].mesh->name, "Body");
    EXPECT_EQ(parts[1].mesh->name, "Body#1");
    EXPECT_EQ(parts[0].mesh->triangleCount(), 2u);
    // Two triangles of three vertices each; equal corners are appended again rather than shared.
    EXPECT_EQ(parts[0].mesh->positions.size(), 6u);
    // The third primitive lists its indices backwards but its vertices in the same order, so the
    // coordinates simply repeat.
    EXPECT_EQ(parts[0].mesh->uvs,
              (std::vector<engine::Vec2>{{0, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 1}}));
    // The second triangle's indices point at its own vertices.
    EXPECT_GE(*std::min_element(parts[0].mesh->indices.begin() + 3, parts[0].mesh->indices.end()),
              3u);
    EXPECT_EQ(parts[0].look.color, (engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
    ASSERT_NE(parts[0].look.picture, nullptr);
    const engine::Image& picture = *parts[0].look.picture;
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
    EXPECT_EQ(picture.channels, 4);
    EXPECT_EQ(picture.pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    EXPECT_EQ(parts[1].look.color, (engine::Color{0.0f, 1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(parts[1].look.picture, nullptr);
    // Nodes sharing a mesh share its data and its picture.
    const auto& twin = model->node("Twin")->parts;
    EXPECT_EQ(twin[0].mesh, parts[0].mesh);
    EXPECT_EQ(twin[0].look.picture, parts[0].look.picture);
}

// Times, values and nodes are joined only by indices: a channel names a sampler and a node, and
// the sampler names accessors for its key times and values.
TEST_F(ModelLoader, ClipsKeepNamesLengthsAndTheMirror) {
    GltfBuilder b;
    const int body = b.node({{"name", "Body"}});
    const int neck = b.node({{"name", "Neck"}}, body);
    const int times = b.floats({0.0f, 0.5f}, "SCALAR");
    const int moves = b.floats({1, 0, 0, 2, 0, 0}, "VEC3");
    const int turns = b.floats({0, 0, 0, 1, 0, kHalfRoot2, 0, kHalfRoot2}, "VEC4");
    const int longTimes = b.floats({0.0f, 1.25f}, "SCALAR");
    const int sizes = b.floats({1, 1, 1, 2, 2, 2}, "VEC3");
    b.doc["animations"] = {
        {{"name", "Gallop"},
         {"samplers",
          {{{"input", times}, {"output", moves}},
           {{"input", times}, {"output", turns}, {"interpolation", "STEP"}}}},
         {"channels",
          {{{"sampler", 0}, {"target", {{"node", body}, {"path", "translation"}}}},
           {{"sampler", 1}, {"target", {{"node", neck}, {"path", "rotation"}}}}}}},
        {{"samplers", {{{"input", longTimes}, {"output", sizes}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", neck}, {"path", "scale"}}}}}}}};

    auto model = load(b);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->clips.size(), 2u);
    const engine::AnimationClip& gallop = *model->clips[0];
    EXPECT_EQ(gallop.name(), "Gallop");
    // A clip lasts until its last key: 0.5 here, 1.25 for the second one, which has no name in the
    // file and so is named by its index.
    EXPECT_FLOAT_EQ(gallop.length(), 0.5f);
    EXPECT_EQ(model->clips[1]->name(), "clip1");
    EXPECT_FLOAT_EQ(model->clips[1]->length(), 1.25f);

    ASSERT_NE(gallop.channel("Body"), nullptr);
    // No interpolation is given, which glTF takes as linear: halfway between the keys x is 1.5,
    // and the mirror makes it -1.5.
    expectNear(gallop.channel("Body")->position.sample(0.25f), Vec3(-1.5f, 0, 0), "mirrored key");
    // Channels are looked up by the node's path from the root, so the neck is found below its
    // parent's name.
    const engine::AnimationChannel* turn = gallop.channel("Body/Neck");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->rotation.interpolation, engine::KeyInterpolation::Step);
    // STEP holds the first key until the next one's time, so at 0.4 the front is still +Z; at
    // exactly 0.5 the second key applies.
    expectNear(turn->rotation.sample(0.4f) * engine::axes::forward, Vec3(0, 0, 1), "held key");
    expectNear(turn->rotation.sample(0.5f) * engine::axes::forward, Vec3(-1, 0, 0),
               "mirrored turn");
}

TEST_F(ModelLoader, ReadsTextGltfWithItsBufferInADataUriAndKeepsWhatItLoaded) {
    GltfBuilder b;
    const int mesh = b.mesh({trianglePrimitive(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2})});
    b.node({{"name", "Tree"}, {"mesh", mesh}});
    auto model = load(b, "models/tree.gltf");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->source, "models/tree.gltf");
    EXPECT_EQ(model->node("Tree")->parts[0].mesh->positions[1], Vec3(-1, 0, 0));
    // These compare pointers, so the same object has to come back, and the second path shows that
    // "./" makes no difference to the lookup. model is still held here, so nothing is tested about
    // what happens after the last user lets go.
    EXPECT_EQ(library.model("models/tree.gltf"), model);
    EXPECT_EQ(library.model("models/./tree.gltf"), model);
}

TEST_F(ModelLoader, PictureFilesDecodeToThreeOrFourChannels) {
    // An empty firstPixel skips the pixel check, as for the JPEG, whose values may shift in
    // encoding.
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
        int width, height, channels;
        std::vector<uint8_t> firstPixel;
    };
    // The grey picture has one channel in the file and is expected as three, so 9 becomes 9, 9, 9.
    // The JPEG's 192 bytes are 8 * 8 pixels of 3 channels.
    const Case cases[] = {
        {"textures/rgba.png",
         testing_support::encodePng(1, 2, 4, {1, 2, 3, 4, 5, 6, 7, 8}),
         1,
         2,
         4,
         {1, 2, 3, 4}},
        {"textures/grey.png", testing_support::encodePng(2, 1, 1, {9, 200}), 2, 1, 3, {9, 9, 9}},
        {"textures/photo.jpg",
         testing_support::encodeJpeg(8, 8, std::vector<uint8_t>(192, 128)),
         8,
         8,
         3,
         {}},
    };
    for (const Case& c : cases) {
        testing_support::writeBytes(assets / c.path, c.bytes);
        auto image = library.image(c.path);
        ASSERT_NE(image, nullptr) << c.path;
        EXPECT_EQ(image->width, c.width) << c.path;
        EXPECT_EQ(image->height, c.height) << c.path;
        EXPECT_EQ(image->channels, c.channels) << c.path;
        EXPECT_EQ(image->pixels.size(), static_cast<size_t>(c.width * c.height * c.channels));
        if (!c.firstPixel.empty()) {
            EXPECT_EQ(
                std::vector<uint8_t>(image->pixels.begin(), image->pixels.begin() + c.channels),
                c.firstPixel)
                << c.path;
        }
        EXPECT_EQ(library.image(c.path), image) << "kept for the next request";
    }
}

// Keeps what it is handed, with the pixels as they were then.
struct RecordingUploader : engine::PictureUploader {
    // The answer given to the library: true lets it drop the pixels, false makes it keep them.
    bool accepts = true;
    // The size is copied at the time of the call, because the same Image is expected to be empty
    // afterwards.
    std::vector<std::pair<std::shared_ptr<const engine::Image>, size_t>> taken;
    bool upload(const std::shared_ptr<const engine::Image>& picture) override {
        taken.emplace_back(picture, picture->pixels.size());
        return accepts;
    }
};

TEST_F(ModelLoader, PicturesHandedToAnUploaderKeepTheirSizeButNotTheirPixels) {
    RecordingUploader uploader;
    library.setPictureUploader(&uploader);
    testing_support::writeBytes(assets / "textures/coat.png",
                                testing_support::encodePng(2, 1, 3, {1, 2, 3, 4, 5, 6}));
    GltfBuilder b;
    const int texture = b.texture(testing_support::encodePng(1, 1, 4, {9, 9, 9, 255}));
    const int coat =
        b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}});
    const int mesh = b.mesh({trianglePrimitive(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, coat, {},
                                               {0, 0, 1, 0, 0, 1})});
    b.node({{"name", "Body"}, {"mesh", mesh}});

    // The picture file is requested before the model, which fixes the order in taken: entry 0 is
    // this one, entry 1 the model's.
    const auto alone = library.image("textures/coat.png");
    const auto model = load(b);
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(model, nullptr);
    const auto& inModel = model->node("Body")->parts[0].look.picture;
    ASSERT_EQ(uploader.taken.size(), 2u);
    EXPECT_EQ(uploader.taken[0].first, alone);
    // 2 * 1 pixels of 3 channels are 6 bytes; the model's single pixel of 4 channels gives the 4
    // below.
    EXPECT_EQ(uploader.taken[0].second, 6u) << "handed over whole";
    EXPECT_EQ(uploader.taken[1].first, inModel);
    EXPECT_EQ(uploader.taken[1].second, 4u);
    for (const auto& picture : {alone, inModel}) {
        EXPECT_TRUE(picture->pixels.empty());
        EXPECT_GT(picture->width, 0);
        EXPECT_GT(picture->channels, 0);
    }

    // One it cannot take keeps its pixels; so does everything once the uploader is gone.
    uploader.accepts = false;
    testing_support::writeBytes(assets / "textures/refused.png",
                                testing_support::encodePng(1, 1, 3, {7, 7, 7}));
    EXPECT_EQ(library.image("textures/refused.png")->pixels.size(), 3u);
    library.setPictureUploader(nullptr);
    testing_support::writeBytes(assets / "textures/later.png",
                                testing_support::encodePng(1, 1, 3, {8, 8, 8}));
    EXPECT_EQ(library.image("textures/later.png")->pixels.size(), 3u);
    // Two accepted and one refused, which is recorded as well; the last picture came after the
    // uploader was removed.
    EXPECT_EQ(uploader.taken.size(), 3u);
}

TEST_F(ModelLoader, PicturesReadForTheirHeaderKeepTheirSizeButHaveNoPixels) {
    testing_support::writeBytes(assets / "textures/before.png",
                                testing_support::encodePng(1, 1, 3, {7, 7, 7}));
    // Loaded while pictures are still read whole, to check at the end that the change of mode
    // leaves it alone.
    const auto before = library.image("textures/before.png");
    library.setPictureRead(engine::PictureRead::HeaderOnly);
    testing_support::writeBytes(assets / "textures/coat.png",
                                testing_support::encodePng(2, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8}));
    testing_support::writeBytes(assets / "textures/photo.jpg",
                                testing_support::encodeJpeg(8, 4, std::vector<uint8_t>(96, 128)));
    GltfBuilder b;
    const int texture = b.texture(testing_support::encodePng(3, 1, 3, std::vector<uint8_t>(9, 9)));
    const int coat =
        b.material({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}});
    const int mesh = b.mesh({trianglePrimitive(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, coat, {},
                                               {0, 0, 1, 0, 0, 1})});
    b.node({{"name", "Body"}, {"mesh", mesh}});
    const auto model = load(b);
    ASSERT_NE(model, nullptr);
    std::string problem;

    struct Case {
        const char* what;
        std::shared_ptr<const engine::Image> picture;
        int width, height, channels;
    };
    const Case cases[] = {
        {"alone", library.image("textures/coat.png"), 2, 1, 4},
        {"a JPEG", library.image("textures/photo.jpg"), 8, 4, 3},
        {"fresh", library.freshImage("textures/coat.png", problem, false), 2, 1, 4},
        {"in a model", model->node("Body")->parts[0].look.picture, 3, 1, 3},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.picture, nullptr) << c.what << ": " << problem;
        EXPECT_EQ(c.picture->width, c.width) << c.what;
        EXPECT_EQ(c.picture->height, c.height) << c.what;
        EXPECT_EQ(c.picture->channels, c.channels) << c.what;
        EXPECT_TRUE(c.picture->pixels.empty()) << c.what;
    }
    // Row 2 is the one from freshImage, called with false as its last argument, so this check
    // depends on the order of the table.
    EXPECT_FALSE(cases[2].picture->mipmapped);
    EXPECT_EQ(before->pixels.size(), 3u) << "read before stays whole";
}

}  // namespace
