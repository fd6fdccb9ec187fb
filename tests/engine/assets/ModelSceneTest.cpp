// Models in scenes: a scene file's "model" builds the model's nodes under its object, with
// shapes, looks and clips that the animation controllers play; the same at run time.

#include <gtest/gtest.h>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ModelClips.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/engine/assets/GltfBuilder.h"
#include "tests/support/TestScenes.h"

namespace {

using nlohmann::json;
using testing_support::GltfBuilder;

// Adds a clip holding `node` at height `y` for `length` seconds.
void heldClip(GltfBuilder& b, const char* name, int node, float y, float length) {
    // Two keyframes carrying the same place, one at 0 and one at `length`, give the clip its
    // length while leaving the node's height at `y` at whatever moment it is sampled. A test can
    // therefore read the height without knowing how far the clip has played.
    const int times = b.floats({0.0f, length}, "SCALAR");
    const int places = b.floats({0, y, 0, 0, y, 0}, "VEC3");
    // The sampler names its accessors by the indexes that floats() returned, and the channel's
    // sampler 0 counts within this animation alone, so each clip brings its own pair of accessors.
    b.doc["animations"].push_back(
        {{"name", name},
         {"samplers", {{{"input", times}, {"output", places}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", node}, {"path", "translation"}}}}}}});
}

// The horse's node layout in small: Body (two materials) with Neck and an unnamed node, and
// Saddle/Jockey with RiderView and Torso; the horse's and the jockey's clips.
GltfBuilder miniHorse() {
    GltfBuilder b;
    // Coat is red and mane is blue, so the colour found on a built object tells which of the two
    // materials it came from.
    const int coat = b.material({{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}});
    const int mane = b.material({{"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 1}}}}});
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // One mesh with two primitives of different materials: the first becomes the Body object's own
    // shape, the second a child object called "Body#1".
    const int bodyMesh = b.mesh({testing_support::trianglePrimitive(b, triangle, {0, 1, 2}, coat),
                                 testing_support::trianglePrimitive(b, triangle, {0, 1, 2}, mane)});
    const int body = b.node({{"name", "Body"}, {"mesh", bodyMesh}});
    b.node({{"name", "Neck"}}, body);
    // This is the third node added, so its index is 2, and with no name of its own it appears in
    // the scene as "node2". Adding a node before it would change that name in the tests.
    b.node(json::object(), body);
    // Saddle carries a translation but no mesh, which covers a node that must be placed and yet
    // get no MeshShape.
    const int saddle = b.node({{"name", "Saddle"}, {"translation", {0, 1.5, 0}}});
    const int jockey = b.node({{"name", "Jockey"}}, saddle);
    b.node({{"name", "RiderView"}}, jockey);
    const int torso =
        b.node({{"name", "Torso"},
                {"mesh", b.mesh({testing_support::trianglePrimitive(b, triangle, {0, 1, 2})})}},
               jockey);
    // Every clip holds its node at a different height, so a height read after some frames
    // identifies the clip that is playing: Body at 2.0 means Gallop, Torso at 20.0 means
    // JockeyRide. Lengths differ too where the controller test compares them.
    heldClip(b, "Idle0", body, 1.0f, 2.0f);
    heldClip(b, "Idle1", body, 1.1f, 2.0f);
    heldClip(b, "Idle2", body, 1.2f, 2.0f);
    heldClip(b, "Gallop", body, 2.0f, 0.6f);
    heldClip(b, "Jump", body, 3.0f, 1.1f);
    heldClip(b, "JockeyIdle", torso, 10.0f, 2.0f);
    heldClip(b, "JockeyRide", torso, 20.0f, 0.6f);
    heldClip(b, "JockeyJump", torso, 30.0f, 0.9f);
    return b;
}

// Lists direct children, not deeper ones, in the order children() gives them. The tests compare
// whole lists, so a changed order fails as well as a missing name.
std::vector<std::string> childNames(const engine::SceneObject& o) {
    std::vector<std::string> names;
    for (const engine::SceneObject* c : o.children()) names.push_back(c->name());
    return names;
}

// Each test gets a fresh world with a small horse.glb in a scene folder of its own. Members are
// built in the order they are declared before the constructor's body runs, so the body can
// register components, write the model and offer the library to a world that exists already, all
// before a scene is loaded.
class ModelsInScenes : public testing::Test {
protected:
    ModelsInScenes() {
        engine::registerAnimationComponents(registry);
        miniHorse().write(scenes.folder() / "assets/models/horse.glb");
        library.provideTo(world);
    }

    engine::ComponentRegistry registry;
    // Both scene names are given here because the world is constructed from these settings; the
    // tests write the scene files themselves later.
    testing_support::TestScenes scenes{{std::string("stable"), std::string("outside")}};
    engine::World world{scenes.settings(), registry};
    // The library logs through the world's log, so it is declared after the world and destroyed
    // before it. Its root is the test's own folder, where the constructor puts the model.
    engine::AssetLibrary library{scenes.folder() / "assets", world.log()};
    // The controller files are not written by these tests, so the animation system gets the
    // project's assets folder instead of the test's.
    engine::AnimationSystem animation{world, HR_ASSETS_DIR};
};

TEST_F(ModelsInScenes, ASceneFileBuildsTheModelsNodesThatItsControllerPlays) {
    scenes.write("stable", R"({"objects": [{"name": "Horse", "model": "models/horse.glb",
        "components": [{"type": "AnimationController",
                        "fields": {"controller": "anim/horse.controller.json"}}],
        "children": [{"name": "Extra"}]}]})");
    ASSERT_TRUE(world.loadSceneNow("stable"));
    engine::SceneObject* horse = world.findObject("Horse");
    ASSERT_NE(horse, nullptr);
    // The model's root nodes come first and the scene file's own child, Extra, follows them.
    EXPECT_EQ(childNames(*horse), (std::vector<std::string>{"Body", "Saddle", "Extra"}));
    // A second material's part hangs after the node's own children.
    EXPECT_EQ(childNames(*world.findObject("Horse/Body")),
              (std::vector<std::string>{"Neck", "node2", "Body#1"}));
    EXPECT_EQ(childNames(*world.findObject("Horse/Saddle/Jockey")),
              (std::vector<std::string>{"RiderView", "Torso"}));
    EXPECT_FLOAT_EQ(world.findObject("Horse/Saddle")->transform().localPosition().y, 1.5f);

    auto* bodyShape = world.findObject("Horse/Body")->find<engine::MeshShape>();
    ASSERT_NE(bodyShape, nullptr);
    const auto model = library.model("models/horse.glb");
    // The object points at the very mesh held by the library's model; the look, in contrast, is
    // copied. Painting the object green below must therefore leave the model's first part red.
    EXPECT_EQ(bodyShape->mesh, model->node("Body")->parts[0].mesh);
    bodyShape->look.color = engine::Color{0, 1, 0, 1};
    EXPECT_EQ(model->node("Body")->parts[0].look.color, (engine::Color{1, 0, 0, 1}))
        << "each object has its own copy of the look";
    EXPECT_EQ(world.findObject("Horse/Body/Body#1")->find<engine::MeshShape>()->look.color,
              (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(world.findObject("Horse/Saddle")->find<engine::MeshShape>(), nullptr);
    ASSERT_NE(horse->find<engine::ModelClips>(), nullptr);
    // The object that has the "model" entry holds all eight clips of the file, the jockey's three
    // included, although the horse's controller lists five.
    EXPECT_EQ(horse->find<engine::ModelClips>()->clips.size(), 8u);

    // The clips' names and lengths come from the file, in the controller's order.
    auto* controller = horse->find<engine::AnimationController>();
    std::vector<std::pair<std::string, float>> clips;
    for (const auto& clip : controller->clips()) clips.emplace_back(clip->name(), clip->length());
    EXPECT_EQ(
        clips,
        (std::vector<std::pair<std::string, float>>{
            {"Idle0", 2.0f}, {"Idle1", 2.0f}, {"Idle2", 2.0f}, {"Gallop", 0.6f}, {"Jump", 1.1f}}));

    // The jockey's controller goes on the model's Jockey node at run time.
    auto& jockey = world.findObject("Horse/Saddle/Jockey")
                       ->add<engine::AnimationController>("anim/jockey.controller.json");
    // Speed 10 must bring both controllers out of idle: Body should go from 1.0 to Gallop's 2.0,
    // and Torso from 10.0 to JockeyRide's 20.0.
    controller->setFloat("Speed", 10.0f);
    jockey.setFloat("Speed", 10.0f);
    // Sixty frames make one second, longer than the 0.6 s of either riding clip, so the clips have
    // to go on past their first end. The narrow tolerance below also needs any blend to be over:
    // halfway between idle and gallop Body would stand at 1.5.
    for (int frame = 0; frame < 60; ++frame) world.runFrame(1.0f / 60.0f);
    EXPECT_NEAR(world.findObject("Horse/Body")->transform().localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.findObject("Horse/Saddle/Jockey/Torso")->transform().localPosition().y, 20.0f,
                1e-4f);
}

TEST_F(ModelsInScenes, ARefusedModelFailsTheSceneWithItsReason) {
    // The path leads out of the assets folder, so the model is refused before the question of
    // whether such a file exists matters to the test.
    scenes.write("outside", R"({"objects": [{"name": "Horse", "model": "../horse.glb"}]})");
    engine::LogCapture capture(world.log());
    // A model that cannot be used fails the whole load, unlike a scene that comes up with one
    // object incomplete. The error has to name both the path as written in the scene and the
    // reason.
    EXPECT_FALSE(world.loadSceneNow("outside"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "model '../horse.glb'"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "climbs"));
}

TEST_F(ModelsInScenes, ModelsAreMadeAtRunTimeToo) {
    engine::SceneObject& stall = world.createObject("Stall");
    // The new object is named after the file without folder or extension, "horse", and hangs under
    // the parent passed last, which gives the path "Stall/horse".
    engine::SceneObject* horse = library.instantiate(world, "models/horse.glb", &stall);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->path(), "Stall/horse");
    EXPECT_EQ(childNames(*horse), (std::vector<std::string>{"Body", "Saddle"}));
    EXPECT_NE(horse->child("Saddle/Jockey/Torso")->find<engine::MeshShape>(), nullptr);
    EXPECT_NE(horse->find<engine::ModelClips>(), nullptr);
    EXPECT_TRUE(horse->child("Body")->activeInHierarchy());

    // Capturing starts after the successful call, so the error found below belongs to the missing
    // model. That call passes no parent and must return null.
    engine::LogCapture capture(world.log());
    EXPECT_EQ(library.instantiate(world, "models/missing.glb"), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "models/missing.glb"));
}

}  // namespace
