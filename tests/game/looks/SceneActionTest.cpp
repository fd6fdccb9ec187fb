// The scene tool's run-action: an authoring command run on a scene file keeps its result in the
// file, everything else as it was, and the next load shows it; what the file cannot hold, or an
// action that fails, leaves the file untouched.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/MeshShape.h"
#include "tests/game/looks/LooksWorld.h"
#include "tools/scenecheck/SceneAction.h"

namespace {

using Json = nlohmann::ordered_json;
using testing_support::LooksWorld;

// Test commands of the kinds the tool must handle: one with effects a scene file holds, one that
// gives a shape a mesh no reference names, one that takes an argument.
class Parker : public engine::Component {
public:
    // The strings given here are the action names that run() passes on; the tests use them for the
    // Sign object, which carries this component.
    static void describe(engine::Fields<Parker>& f) {
        f.action("Park", &Parker::Park)
            .action("Paint", &Parker::Paint)
            .action("Nudge", &Parker::Nudge);
    }
    // Changes four things that a scene file has keys for: active, tag, position and rotation. The
    // position values 1.5 and -2.25 are exact in binary, so the written numbers can be compared
    // for equality, while the angle needs a tolerance.
    void Park() {
        object().setActive(false);
        object().setTag("Horse");
        transform().setLocalPosition({1.5f, 0.0f, -2.25f});
        transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    // The new mesh is made in memory and comes from no asset file, so there is no reference string
    // to write for it. The object must carry a MeshShape, as Sign does, because the result of find
    // is used unchecked.
    void Paint() { object().find<engine::MeshShape>()->mesh = std::make_shared<engine::Mesh>(); }
    // Only the parameter matters: run() has no way to supply a value, so the tool has to refuse
    // the action.
    void Nudge(float) {}
};

// Binary mode keeps line endings as they are on disk, so comparing two results compares the files
// byte for byte.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SceneTool : public testing::Test {
protected:
    // Parker is registered before any test loads the scene, since the Sign object names that type.
    SceneTool() {
        looks.registry.add<Parker>("Parker");
        // Horse selects entry 1 of both lists, counted from 0: the mesh "Body/Neck" and the
        // picture "textures/coat5.png". Those two values must turn up in the file after
        // SetMeshAndTexture.
        scene = Json::parse(R"({"objects": [
            {"name": "Horse", "tag": "Horse", "model": "models/horse.glb", "components": [
              {"type": "HorseView", "fields": {"skinnedMeshRender": "Horse/Body",
               "HorsePosibleMeshes": ["models/horse.glb#Body", "models/horse.glb#Body/Neck"],
               "HorsePosibleMaterial": ["models/horse.glb#Coat", "textures/coat5.png"],
               "meshId": 1, "materialId": 1}}]},
            {"name": "Sign", "position": [0, 0.1, 3], "components": [{"type": "Parker"},
              {"type": "MeshShape", "fields": {"mesh": "models/horse.glb#Body/Neck/Head#1"}}]}]})");
        write(scene);
    }
    void write(const Json& document) {
        // One-space indentation and a closing newline are the form the tests expect back from the
        // tool. The stream is a temporary, so the file is closed at the end of this statement and
        // can be read straight away.
        std::ofstream(file, std::ios::binary) << document.dump(1) << "\n";
    }
    tools::SceneActionResult run(const char* object, const char* component, const char* action) {
        return tools::runSceneAction(*looks.world, {file, object, component, action});
    }

    // Must stay declared before file, whose initialiser asks it for the path of the "looks" scene.
    LooksWorld looks;
    std::filesystem::path file = looks.scenes.settings().sceneFile("looks");
    Json scene;
};

TEST_F(SceneTool, KeepsTheChosenMeshAndLookInTheFileAndTheNextLoadShowsThem) {
    const tools::SceneActionResult result = run("Horse", "HorseView", "SetMeshAndTexture");
    ASSERT_EQ(result.error, "");
    // One edit for the mesh and one for the look.
    EXPECT_EQ(result.edits.size(), 2u);

    // The expected text starts from the original document. Json is the ordered kind, so keys keep
    // their insertion order and "children" lands after "components"; a tool that reordered keys
    // would fail the text comparison.
    Json expected = scene;
    expected["objects"][0]["children"] = Json::parse(R"([{"part": "Body", "components": [
        {"type": "MeshShape", "fields": {"mesh": "models/horse.glb#Body/Neck",
                                         "look": "textures/coat5.png"}}]}])");
    EXPECT_EQ(readFile(file), expected.dump(1) + "\n") << "only the result is added";

    // Loads the scene from the written file, so the checks below see what was saved and not what
    // the action left in memory.
    ASSERT_TRUE(looks.world->loadSceneNow("looks"));
    engine::SceneObject& body = looks.object("Horse/Body");
    engine::AssetLibrary& assets = looks.platform->assets();
    EXPECT_EQ(body.components().size(), 1u) << "the entry configures the model's own shape";
    EXPECT_EQ(body.find<engine::MeshShape>()->mesh, assets.mesh("models/horse.glb#Body/Neck"));
    EXPECT_EQ(body.find<engine::MeshShape>()->look.picture, assets.image("textures/coat5.png"));

    // A second run finds its result already in the file: it must succeed with no edits and leave
    // every byte alone.
    const std::string once = readFile(file);
    const tools::SceneActionResult again = run("Horse", "HorseView", "SetMeshAndTexture");
    EXPECT_EQ(again.error, "");
    EXPECT_TRUE(again.edits.empty());
    EXPECT_EQ(readFile(file), once);
}

TEST_F(SceneTool, WritesBackAnyCommandsSwitchesTagsAndPoses) {
    const tools::SceneActionResult result = run("Sign", "Parker", "Park");
    ASSERT_EQ(result.error, "");
    const Json written = Json::parse(readFile(file));
    const Json& sign = written["objects"][1];
    EXPECT_EQ(sign["active"], false);
    EXPECT_EQ(sign["tag"], "Horse");
    EXPECT_EQ(sign["position"], Json::parse("[1.5, 0.0, -2.25]"));
    // Guards the index below: rotation has to be a list of three angles before its middle one is
    // read.
    ASSERT_EQ(sign["rotation"].size(), 3u);
    EXPECT_NEAR(sign["rotation"][1].get<double>(), 90.0, 1e-3);
    // The horse, which the command did not touch, must come through unchanged.
    EXPECT_EQ(written["objects"][0], scene["objects"][0]);

    ASSERT_TRUE(looks.world->loadSceneNow("looks"));
    const engine::SceneObject& loaded = looks.object("Sign");
    EXPECT_FALSE(loaded.activeSelf());
    EXPECT_EQ(loaded.tag(), "Horse");
    EXPECT_NEAR(loaded.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SceneTool, LeavesTheFileUntouchedWhenItCannotKeepTheResult) {
    struct Case {
        const char* object;
        const char* component;
        const char* action;
        const char* error;
    };
    // Each row stops for a different reason: a result without a reference, a missing argument, a
    // missing component, a missing object and an unknown action.
    const Case cases[] = {
        {"Sign", "Parker", "Paint", "its mesh changed without an asset reference"},
        {"Sign", "Parker", "Nudge", "takes an argument"},
        {"Sign", "HorseView", "SetMeshAndTexture", "'Sign' has no HorseView"},
        {"Nowhere", "Parker", "Park", "no object 'Nowhere'"},
        {"Horse", "HorseView", "Gallop", "no action 'Gallop'"},
    };
    // Read once before the loop, so a change made by any row also shows in the rows after it.
    const std::string before = readFile(file);
    for (const Case& c : cases) {
        const tools::SceneActionResult result = run(c.object, c.component, c.action);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(result.edits.empty()) << c.action;
        EXPECT_EQ(readFile(file), before) << c.action;
    }

    // An action that logs an error keeps nothing, and hands the error on.
    scene["objects"][0]["components"][0]["fields"]["materialId"] = 7;
    // Index 7 lies outside the two-entry material list. Writing it changes the file, so the text
    // for comparison is read again afterwards.
    write(scene);
    const std::string broken = readFile(file);
    const tools::SceneActionResult failed = run("Horse", "HorseView", "SetMeshAndTexture");
    EXPECT_NE(failed.error.find("logged errors"), std::string::npos) << failed.error;
    // Has to be fatal, because the next line reads element 0.
    ASSERT_EQ(failed.errors.size(), 1u);
    EXPECT_NE(failed.errors[0].find("materialId 7"), std::string::npos);
    EXPECT_EQ(readFile(file), broken);
}

}  // namespace
