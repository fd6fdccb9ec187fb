// Meshes and looks by asset reference: model nodes and their parts, materials by name (used or
// not), pictures alone; one error and null for a reference that names nothing; and scene files
// that name a MeshShape's mesh and look, overriding what the model gave.

#include <gtest/gtest.h>

#include "engine/assets/AssetComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "tests/engine/assets/GltfBuilder.h"
#include "tests/support/TestScenes.h"

namespace {

using nlohmann::json;
using testing_support::GltfBuilder;
using testing_support::trianglePrimitive;

// Three corners of x, y, z each. Every mesh part below uses these same points, so the tests tell
// parts apart by comparing pointers, not shapes.
const std::vector<float> kTriangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};

// Body with two materials (Coat, Mane) and a child Leg; an empty node; a Spare material no mesh
// uses.
GltfBuilder stableModel() {
    GltfBuilder b;
    const int coat = b.material(
        {{"name", "Coat"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}});
    const int mane = b.material(
        {{"name", "Mane"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 1}}}}});
    // The returned index is dropped on purpose: with no mesh pointing at it, this material can be
    // reached only by its name.
    b.material(
        {{"name", "Spare"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 1, 0, 0.5}}}}});
    // The order of the primitives gives the part numbers: Coat is part 0 and Mane is part 1, which
    // is what "#Body#1" relies on.
    const int body = b.node({{"name", "Body"},
                             {"mesh", b.mesh({trianglePrimitive(b, kTriangle, {0, 1, 2}, coat),
                                              trianglePrimitive(b, kTriangle, {0, 1, 2}, mane)})}});
    // The second argument is the parent, so this node is found as "Body/Leg" and not as "Leg".
    b.node({{"name", "Leg"}, {"mesh", b.mesh({trianglePrimitive(b, kTriangle, {0, 1, 2}, coat)})}},
           body);
    b.node({{"name", "Empty"}}, body);
    return b;
}

class AssetReferences : public testing::Test {
protected:
    AssetReferences() {
        engine::registerAssetComponents(registry);
        engine::registerAssetComponents(registry);  // harmless twice: platform and game both may
        stableModel().write(scenes.folder() / "assets/models/stable.glb");
        testing_support::writeBytes(scenes.folder() / "assets/textures/coat.png",
                                    testing_support::encodePng(1, 1, 3, {10, 20, 30}));
        // Lets the world resolve the references in its scene files through this same library,
        // which is why the tests can compare the loaded shapes' meshes with library.mesh() by
        // pointer.
        library.provideTo(world);
    }
    // Adds one for each line at error level whatever its text, so an unexpected second error is
    // noticed as well.
    int errorCount(const engine::LogCapture& capture) const {
        int errors = 0;
        for (const auto& line : capture.lines()) errors += line.level == engine::LogLevel::Error;
        return errors;
    }

    engine::ComponentRegistry registry;
    // The order of these members matters: the world is built from the scenes' settings and the
    // registry, and the library from the scenes' folder and the world's log.
    testing_support::TestScenes scenes{{std::string("stable")}};
    engine::World world{scenes.settings(), registry};
    engine::AssetLibrary library{scenes.folder() / "assets", world.log()};
};

TEST_F(AssetReferences, NameSharedMeshesAndLooksInsideModelsAndPicturesAlone) {
    const auto model = library.model("models/stable.glb");
    ASSERT_NE(model, nullptr);
    const engine::ModelNode& body = *model->node("Body");
    // Pointers are compared, so a reference has to give the mesh the model already holds and not
    // an equal copy. Without a part number it means part 0.
    EXPECT_EQ(library.mesh("models/stable.glb#Body"), body.parts[0].mesh);
    EXPECT_EQ(library.mesh("models/stable.glb#Body#1"), body.parts[1].mesh);
    EXPECT_EQ(library.mesh("models/stable.glb#Body/Leg"), model->node("Body/Leg")->parts[0].mesh);

    const auto mane = library.look("models/stable.glb#Mane");
    ASSERT_NE(mane, nullptr);
    EXPECT_EQ(mane->color, (engine::Color{0, 0, 1, 1}));
    const auto spare = library.look("models/stable.glb#Spare");
    ASSERT_NE(spare, nullptr) << "a material no mesh uses can still be chosen";
    EXPECT_EQ(spare->color, (engine::Color{0, 1, 0, 0.5f}));

    const auto picture = library.look("textures/coat.png");
    ASSERT_NE(picture, nullptr);
    // A picture named alone brings no tint, so the look keeps the default colour and only its
    // picture is set.
    EXPECT_EQ(picture->color, engine::Color{});
    EXPECT_EQ(picture->picture, library.image("textures/coat.png"));
    EXPECT_EQ(library.look("textures/coat.png"), picture) << "one look per picture";
}

TEST_F(AssetReferences, RefuseWhatNamesNothingWithOneErrorAndNull) {
    // The flag chooses between the mesh and the look lookup. The last field is a piece of the
    // reason that the error has to give.
    struct Case {
        bool mesh;
        const char* reference;
        const char* problem;
    };
    // Covers each step at which a reference can fail: no name after '#', an unknown node or
    // material, a node without a mesh, a part number too high, and a model or picture that cannot
    // be loaded. Parts count from 0, so Body's two parts are 0 and 1, and 2 is the first number
    // past the end.
    const Case cases[] = {
        {true, "models/stable.glb", "names a model node after '#'"},
        {true, "models/stable.glb#", "names a model node after '#'"},
        {true, "models/stable.glb#Tail", "the model has no node 'Tail'"},
        {true, "models/stable.glb#Body/Empty", "node 'Body/Empty' has no mesh"},
        {true, "models/stable.glb#Body#2", "has 2 mesh part(s); there is no part 2"},
        {true, "models/barn.glb#Body", "model 'models/barn.glb'"},
        {true, "../stable.glb#Body", "model '../stable.glb'"},
        {false, "models/stable.glb#Saddle", "the model has no material 'Saddle'"},
        {false, "models/stable.glb#", "names a material after '#'"},
        {false, "textures/none.png", "picture 'textures/none.png'"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count covers this one lookup. A model that fails to
        // load must also end in a single error, not one for the load and another for the
        // reference.
        engine::LogCapture capture(world.log());
        const bool found =
            c.mesh ? library.mesh(c.reference) != nullptr : library.look(c.reference) != nullptr;
        EXPECT_FALSE(found) << c.reference;
        EXPECT_EQ(errorCount(capture), 1) << c.reference;
        // For the first case this gives "mesh 'models/stable.glb': ", so the error must say which
        // kind of thing was asked for and quote the reference as it was written.
        const std::string expected =
            std::string(c.mesh ? "mesh '" : "look '") + c.reference + "': ";
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, expected)) << c.reference;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.problem)) << c.reference;
    }
}

TEST_F(AssetReferences, SceneFilesNameAShapesMeshAndLookOverTheModels) {
    // Three ways to name things: Body replaces both its mesh and its look, Leg replaces only its
    // look, and Sign has no model at all and gets its mesh by reference alone. Body takes Leg's
    // mesh so that the replacement can be told from the mesh it had.
    scenes.write("stable", R"({"objects": [
        {"name": "Horse", "model": "models/stable.glb", "children": [
            {"part": "Body", "components": [{"type": "MeshShape",
                "fields": {"mesh": "models/stable.glb#Body/Leg", "look": "textures/coat.png"}}]},
            {"part": "Body/Leg", "components": [{"type": "MeshShape",
                "fields": {"look": "models/stable.glb#Spare"}}]}]},
        {"name": "Sign", "components": [{"type": "MeshShape",
            "fields": {"mesh": "models/stable.glb#Body#1"}}]}]})");
    ASSERT_TRUE(world.loadSceneNow("stable"));
    const engine::SceneObject& body = *world.findObject("Horse/Body");
    ASSERT_EQ(body.components().size(), 1u) << "the entry sets up the node's own shape";
    const auto& shape = *body.find<engine::MeshShape>();
    EXPECT_EQ(shape.mesh, library.mesh("models/stable.glb#Body/Leg"));
    EXPECT_EQ(shape.look.picture, library.image("textures/coat.png"));
    // The text of the reference stays on the shape beside the mesh it was resolved to.
    EXPECT_EQ(shape.meshReference, "models/stable.glb#Body/Leg");

    const auto& leg = *world.findObject("Horse/Body/Leg")->find<engine::MeshShape>();
    EXPECT_EQ(leg.mesh, library.mesh("models/stable.glb#Body/Leg")) << "only the look is named";
    EXPECT_EQ(leg.look.color, (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(world.findObject("Sign")->find<engine::MeshShape>()->mesh,
              library.mesh("models/stable.glb#Body#1"));
}

// A bad reference makes the whole scene load fail, where a direct lookup only returns null. The
// error has to lead to the spot in the scene file: the object's path, the field and the reason.
TEST_F(AssetReferences, ASceneNamingAMissingMeshIsRefusedWithWhereAndWhy) {
    scenes.write("stable", R"({"objects": [{"name": "Horse", "model": "models/stable.glb",
        "children": [{"part": "Body", "components": [{"type": "MeshShape",
            "fields": {"mesh": "models/stable.glb#Wing"}}]}]}]})");
    engine::LogCapture capture(world.log());
    EXPECT_FALSE(world.loadSceneNow("stable"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "object 'Horse/Body'"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "mesh"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "the model has no node 'Wing'"));
}

}  // namespace
