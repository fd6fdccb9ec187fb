// Files that are broken or hostile: each is refused (or loses only the part that is wrong) with
// a clear error naming the file, and nothing crashes or reads outside the assets folder.

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/GltfBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::GltfBuilder;

// One node with one triangle, whose parts the cases break.
GltfBuilder smallModel(std::vector<uint16_t> indices = {0, 1, 2}) {
    // Gives one node, one mesh and one primitive and adds no material, so the cases can break node
    // 0, mesh 0, accessor 0 or buffer view 0 by index.
    GltfBuilder b;
    const int mesh = b.mesh(
        {testing_support::trianglePrimitive(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}, indices)}, "Shape");
    b.node({{"name", "Body"}, {"mesh", mesh}});
    return b;
}

std::vector<uint8_t> glbOf(const GltfBuilder& b) {
    return b.glb();
}

// A PNG whose header claims a size it does not have.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    // Starts from a real 1x1 picture and overwrites the size in its header, the width at bytes 16
    // to 19 and the height at 20 to 23, highest byte first. For 9000, which is 0x2328, the loop
    // writes 00 00 23 28. The header's checksum and the pixel data stay as they were, so the
    // result is fit only for checks on the claimed size.
    std::vector<uint8_t> png = testing_support::encodePng(1, 1, 3, {1, 2, 3});
    for (int i = 0; i < 4; ++i) {
        png[16 + static_cast<size_t>(i)] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + static_cast<size_t>(i)] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

GltfBuilder withPicture(json image) {
    // The links run from mesh to material, to texture 0, to image 0. The material also has a plain
    // red, which is the colour that must remain when the picture is lost.
    GltfBuilder b;
    b.doc["images"] = {std::move(image)};
    b.doc["textures"] = {{{"source", 0}}};
    const int material =
        b.material({{"pbrMetallicRoughness",
                     {{"baseColorFactor", {1, 0, 0, 1}}, {"baseColorTexture", {{"index", 0}}}}}});
    const int mesh = b.mesh(
        {testing_support::trianglePrimitive(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, material)});
    b.node({{"name", "Body"}, {"mesh", mesh}});
    return b;
}

// The bytes come from a function, so each model is built only when its own test runs. The file
// name's extension goes with the form of the bytes, .glb for binary and .gltf for text.
struct BrokenCase {
    const char* name;
    const char* file;
    std::function<std::vector<uint8_t>()> bytes;
    const char* messageHas;
};

// GoogleTest finds this by argument type and prints the case's name in its reports, in place of a
// raw dump of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case gets a new folder and a new library, so many of them can use the same file name
// without meeting a model loaded earlier. The log comes before the library that writes to it.
class BrokenModels : public testing::TestWithParam<BrokenCase> {
protected:
    testing_support::TempFolder assets{"hr-assets"};
    engine::Log log;
    engine::AssetLibrary library{assets.path(), log};
};

TEST_P(BrokenModels, AreRefusedWithOneErrorNamingTheFile) {
    const BrokenCase& c = GetParam();
    testing_support::writeBytes(assets / c.file, c.bytes());
    engine::LogCapture capture(log);
    EXPECT_EQ(library.model(c.file), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& message = capture.lines()[0].text;
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    EXPECT_NE(message.find(c.messageHas), std::string::npos) << message;
}

// The function at the end turns each case's name into part of the test's name, so names must be
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenModels,
    testing::Values(BrokenCase{"NotAModel", "models/a.gltf",
                               [] {
                                   return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
                               },
                               "not a readable glTF file"},
                    BrokenCase{"TruncatedGlb", "models/a.glb",
                               [] {
                                   std::vector<uint8_t> bytes = smallModel().glb();
                                   // The header survives and still states the full length, but
                                   // half of the content it promises is gone.
                                   bytes.resize(bytes.size() / 2);
                                   return bytes;
                               },
                               "not a readable .glb file"},
                    BrokenCase{"GlbHeaderOnly", "models/a.glb",
                               [] {
                                   std::vector<uint8_t> bytes = smallModel().glb();
                                   // A .glb header is 12 bytes long, so what is left is a valid
                                   // start with no chunk after it.
                                   bytes.resize(12);
                                   return bytes;
                               },
                               "not a readable .glb file"},
                    BrokenCase{"IndexOutOfRange", "models/a.glb",
                               [] {
                                   // Three vertices allow the indices 0 to 2, so only the last one
                                   // is wrong.
                                   return glbOf(smallModel({0, 1, 7}));
                               },
                               "index 7 out of range (3 vertices)"},
                    BrokenCase{"NotWholeTriangles", "models/a.glb",
                               [] {
                                   // Four indices make one triangle with one left over. Each is in
                                   // range, so only the count can be at fault.
                                   return glbOf(smallModel({0, 1, 2, 0}));
                               },
                               "not whole triangles"},
                    BrokenCase{"AccessorCountBeyondItsData", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // Accessor 0 has data for three elements. The claimed million
                                   // stays within the size limit, so this has to be caught by
                                   // comparing the count with the data.
                                   b.doc["accessors"][0]["count"] = 1000000;
                                   return glbOf(b);
                               },
                               "holds fewer"},
                    BrokenCase{"AbsurdAccessorCount", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // 2 to the power 40 needs the 64-bit literal, and its low 32
                                   // bits are all zero, so a count cut down to 32 bits would look
                                   // like an empty accessor. The expected message is about the
                                   // limit, so that check has to come before the comparison with
                                   // the data.
                                   b.doc["accessors"][0]["count"] = 1ull << 40;
                                   return glbOf(b);
                               },
                               "beyond what one model may hold"},
                    BrokenCase{"BufferViewBeyondTheBuffer", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // The buffer holds only 36 bytes of positions and three
                                   // indices, so a view starting at 4000 lies wholly outside it.
                                   b.doc["bufferViews"][0]["byteOffset"] = 4000;
                                   return glbOf(b);
                               },
                               "past the end of its buffer"},
                    BrokenCase{"NodeWithTwoParents", "models/a.glb",
                               [] {
                                   // Leg is made as a child of node 0, which is Body, and then
                                   // listed again as a child of Other.
                                   GltfBuilder b = smallModel();
                                   const int leg = b.node({{"name", "Leg"}}, 0);
                                   b.node({{"name", "Other"}, {"children", {leg}}});
                                   return glbOf(b);
                               },
                               "more than one parent"},
                    BrokenCase{"NodesInACycle", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // Leg becomes node 1 below node 0 and lists node 0 as its own
                                   // child, so the links run 0, 1, 0. The error comes from Body
                                   // being a scene root that is also someone's child, so the
                                   // loader must notice it without following the loop for ever.
                                   b.node({{"name", "Leg"}, {"children", {0}}}, 0);
                                   return glbOf(b);
                               },
                               "a scene root and also below another node"},
                    BrokenCase{"ChildThatIsNotThere", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // Body is the only node, so 0 is the only index that exists.
                                   b.doc["nodes"][0]["children"] = {9};
                                   return glbOf(b);
                               },
                               "child node 9 does not exist"},
                    BrokenCase{"MeshThatIsNotThere", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   b.doc["nodes"][0]["mesh"] = 5;
                                   return glbOf(b);
                               },
                               "mesh 5 does not exist"},
                    BrokenCase{"MaterialThatIsNotThere", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // The small model has no materials at all, so the primitive
                                   // points at nothing.
                                   b.doc["meshes"][0]["primitives"][0]["material"] = 3;
                                   return glbOf(b);
                               },
                               "material 3 does not exist"},
                    BrokenCase{"RequiredExtension", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   b.doc["extensionsUsed"] = {"EXT_meshopt_compression"};
                                   // Being listed as required is what matters here: glTF demands
                                   // that a loader refuse a file needing an extension it does not
                                   // support. The error has to name the extension.
                                   b.doc["extensionsRequired"] = {"EXT_meshopt_compression"};
                                   return glbOf(b);
                               },
                               "EXT_meshopt_compression"},
                    BrokenCase{"KeysOutOfOrder", "models/a.glb",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // The second key comes before the first. There are two vectors
                                   // for the two times, so the counts agree and only the order is
                                   // wrong.
                                   const int times = b.floats({1.0f, 0.5f}, "SCALAR");
                                   const int moves = b.floats({0, 0, 0, 1, 1, 1}, "VEC3");
                                   b.doc["animations"] = {
                                       {{"samplers", {{{"input", times}, {"output", moves}}}},
                                        {"channels",
                                         {{{"sampler", 0},
                                           {"target", {{"node", 0}, {"path", "scale"}}}}}}}};
                                   return glbOf(b);
                               },
                               "must ascend"},
                    BrokenCase{"BufferOutsideTheAssets", "models/a.gltf",
                               [] {
                                   GltfBuilder b = smallModel();
                                   // The model is written as text, read back and given another
                                   // buffer address, so everything except that address is still as
                                   // the builder made it.
                                   json doc = json::parse(b.gltf());
                                   doc["buffers"][0]["uri"] = "../../outside.bin";
                                   const std::string text = doc.dump();
                                   return std::vector<uint8_t>(text.begin(), text.end());
                               },
                               "not a readable glTF file"}),
    [](const auto& test) { return std::string(test.param.name); });

// A real picture, which the parser's own decoder would have turned into pixels: it is refused
// only if its bytes reach the game's decoder.
GltfBuilder withTooWidePictureInADataUri() {
    // One pixel over the limit of 8192, in a single row to keep the picture small: 8193 pixels of
    // three bytes each. Its size is real, unlike those from pngClaiming.
    const std::vector<uint8_t> png =
        testing_support::encodePng(8193, 1, 3, std::vector<uint8_t>(8193 * 3, 5));
    return withPicture({{"uri", testing_support::dataUri("image/png", png)}});
}

// Returns the builder and not finished bytes, since the test itself writes every model out as a
// .gltf file inside the assets root.
struct LostPictureCase {
    const char* name;
    std::function<GltfBuilder()> model;
    const char* messageHas;
};

void PrintTo(const LostPictureCase& c, std::ostream* out) {
    *out << c.name;
}

class LostPictures : public testing::TestWithParam<LostPictureCase> {
protected:
    // The assets root is a folder inside the temp folder, so a file can lie just outside it.
    testing_support::TempFolder folder{"hr-assets"};
    // Declared before the library that is built from it, and after the folder it lies in.
    std::filesystem::path root = folder / "assets";
    engine::Log log;
    engine::AssetLibrary library{root, log};
};

TEST_P(LostPictures, LeaveThePlainColourAndOneError) {
    // A picture that is really there, but outside the assets folder.
    testing_support::writeBytes(folder / "outside.png",
                                testing_support::encodePng(1, 1, 3, {1, 2, 3}));
    GetParam().model().write(root / "models/a.gltf");
    engine::LogCapture capture(log);
    auto model = library.model("models/a.gltf");
    // A lost picture must not cost the model: the load succeeds, and only the picture is absent
    // from the look.
    ASSERT_NE(model, nullptr);
    const engine::SurfaceLook& look = model->node("Body")->parts[0].look;
    EXPECT_EQ(look.picture, nullptr);
    EXPECT_EQ(look.color, (engine::Color{1, 0, 0, 1}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(capture.lines()[0].text.find("models/a.gltf"), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find(GetParam().messageHas), std::string::npos)
        << capture.lines()[0].text;
    // The capture is still running, so a second load that tried the picture again would add a line
    // and fail the count.
    library.model("models/a.gltf");
    EXPECT_EQ(capture.lines().size(), 1u) << "reported once, when first loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostPictures,
    testing::Values(
        LostPictureCase{"Missing",
                        [] {
                            return withPicture({{"uri", "textures/missing.png"}});
                        },
                        "('textures/missing.png') could not be read"},
        LostPictureCase{"OutsideTheAssets",
                        [] {
                            // From models/ inside the root, two steps up lead to the folder around
                            // it, where the test has put a real outside.png. The refusal therefore
                            // comes from where the picture lies and not from its absence.
                            return withPicture({{"uri", "../../outside.png"}});
                        },
                        "could not be read"},
        LostPictureCase{"TooLarge",
                        [] {
                            // Built with an empty image first, because the buffer view has to be
                            // added to a builder that already exists. The next statement puts the
                            // real entry in its place.
                            GltfBuilder b = withPicture(json::object());
                            b.doc["images"][0] = {{"bufferView", b.view(pngClaiming(9000, 9000))},
                                                  {"mimeType", "image/png"}};
                            return b;
                        },
                        "9000x9000; at most 8192"},
        LostPictureCase{"NotAPicture",
                        [] {
                            GltfBuilder b = withPicture(json::object());
                            // The entry says image/png but the bytes begin like a GIF, so the kind
                            // must be judged by the content and not by the declared type.
                            b.doc["images"][0] = {{"bufferView", b.view({'G', 'I', 'F', '8', '9'})},
                                                  {"mimeType", "image/png"}};
                            return b;
                        },
                        "not a PNG or JPEG"},
        LostPictureCase{"TooWideInADataUri", withTooWidePictureInADataUri, "8193x1; at most 8192"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AssetPaths, OutsideTheAssetsFolderAreRefused) {
    struct Case {
        const char* path;
        const char* messageHas;
    };
    // The third path goes down one folder and up two, so it ends above the root although it does
    // not start with "..". The last one lies inside the folder and is simply not there, which
    // needs a different message from the paths that leave it.
    const Case cases[] = {{"/etc/hosts", "absolute"},
                          {"../secret.glb", "climbs"},
                          {"models/../../secret.glb", "climbs"},
                          {"", "empty asset path"},
                          {"models/none.glb", "no such file"}};
    testing_support::TempFolder assets("hr-assets");
    engine::Log log;
    engine::AssetLibrary library(assets.path(), log);
    for (const Case& c : cases) {
        engine::LogCapture capture(log);
        EXPECT_EQ(library.model(c.path), nullptr) << c.path;
        EXPECT_EQ(library.image(c.path), nullptr) << c.path;
        // One error from the model lookup and one from the image lookup, so both must apply the
        // same path rules and give the same reason.
        ASSERT_EQ(capture.lines().size(), 2u) << c.path;
        for (const auto& line : capture.lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Error);
            EXPECT_NE(line.text.find(c.messageHas), std::string::npos) << line.text;
        }
    }
}

TEST(PictureFiles, BrokenOrHugeAreRefused) {
    struct Case {
        const char* path;
        std::vector<uint8_t> bytes;
        const char* messageHas;
    };
    // 16 x 16 pixels of three bytes make the 768 bytes. Cutting the file in half leaves the header
    // with its allowed size intact, so the fault shows only when the pixels are decoded.
    std::vector<uint8_t> cut = testing_support::encodePng(16, 16, 3, std::vector<uint8_t>(768, 7));
    cut.resize(cut.size() / 2);
    // In the first case only the width is over the limit, by one, and the height is small: one
    // side too long is enough for a refusal.
    const Case cases[] = {{"textures/huge.png", pngClaiming(8193, 16), "at most 8192"},
                          {"textures/cut.png", cut, "damaged"},
                          {"textures/not.png", {'B', 'M', 0, 0}, "not a PNG or JPEG"}};
    testing_support::TempFolder assets("hr-assets");
    engine::Log log;
    engine::AssetLibrary library(assets.path(), log);
    for (const Case& c : cases) {
        testing_support::writeBytes(assets / c.path, c.bytes);
        // Started after the file is written and anew for each case, so the messages found belong
        // to this picture alone.
        engine::LogCapture capture(log);
        EXPECT_EQ(library.image(c.path), nullptr) << c.path;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.messageHas)) << c.path;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.path)) << c.path;
    }
}

}  // namespace
