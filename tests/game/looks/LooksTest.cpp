// The looks components on real horse models: chances of staying visible, jockey silks, the
// animation randomiser's range and its stop, random colours, the horse view's command, and the
// clear errors for scene data they cannot use.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/anim/AnimationController.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/MeshShape.h"
#include "game/looks/ColorObject.h"
#include "game/looks/HorseAnimationRandomizer.h"
#include "game/looks/HorseView.h"
#include "tests/game/looks/LooksWorld.h"

namespace {

using testing_support::kLooksSeed;
using testing_support::LooksWorld;

// Five candidates under "Set", the third switched off from the start, and the chooser.
std::string candidates(const std::string& chance) {
    // The chance is pasted in unquoted, so it must be the text of a JSON number, such as 0.5 or
    // -0.5.
    return R"([{"name": "Set", "children": [{"name": "c0"}, {"name": "c1"},
                   {"name": "c2", "active": false}, {"name": "c3"}, {"name": "c4"}]},
               {"name": "Chooser", "components": [{"type": "RandomHorseActivate", "fields": {
                   "Objects": ["Set/c0", "Set/c1", "Set/c2", "Set/c3", "Set/c4"],
                   "random": )" +
           chance + "}}]}]";
}

// Reads each candidate's own switch in the order c0 to c4, the same order as the component's list,
// so the result can be compared index by index.
std::vector<bool> activeCandidates(LooksWorld& looks) {
    std::vector<bool> active;
    for (int i = 0; i < 5; ++i)
        active.push_back(looks.object("Set/c" + std::to_string(i)).activeSelf());
    return active;
}

TEST(RandomHorseActivate, KeepsEachCandidateWithTheChanceAndNeverSwitchesOneOn) {
    struct Case {
        const char* chance;
        std::vector<bool> expected;
    };
    // A chance of 1 keeps every candidate that was on, while c2 stays off because being kept does
    // not switch it on. A chance below zero is accepted and acts like 0: everything goes off.
    const Case cases[] = {{"1", {true, true, false, true, true}},
                          {"0", {false, false, false, false, false}},
                          {"-0.5", {false, false, false, false, false}}};
    for (const Case& c : cases) {
        // A new world for each case brings back the starting states, which the case before may
        // have switched off.
        LooksWorld looks;
        ASSERT_TRUE(looks.load(candidates(c.chance)));
        EXPECT_EQ(activeCandidates(looks), std::vector<bool>({true, true, false, true, true}))
            << "nothing is decided before the first frame";
        looks.world->runFrame(0.1f);
        EXPECT_EQ(activeCandidates(looks), c.expected) << "random = " << c.chance;
    }
}

TEST(RandomHorseActivate, SwitchesOffExactlyTheCandidatesWhoseDrawIsAboveTheChance) {
    LooksWorld looks;
    ASSERT_TRUE(looks.load(candidates("0.5")));
    looks.world->runFrame(0.1f);
    // A second generator with the world's seed yields the same draws as the component, so the
    // expected result can be worked out instead of being written down.
    engine::Random replay(kLooksSeed);
    std::vector<bool> expected;
    // The draw stands on the left of && so that it is taken for c2 as well. The component uses up
    // a draw for each candidate, even one already off. With the operands swapped, c2's draw would
    // be skipped and c3 and c4 would be compared with the wrong values.
    for (int i = 0; i < 5; ++i) expected.push_back(replay.value() <= 0.5f && i != 2);
    EXPECT_EQ(activeCandidates(looks), expected);
}

// Three horses whose jockeys share the model's silk material; the first two are dressed.
constexpr const char* kJockeys = R"([
    {"name": "A", "model": "models/horse.glb"},
    {"name": "B", "model": "models/horse.glb"},
    {"name": "C", "model": "models/horse.glb"},
    {"name": "Dresser", "components": [{"type": "JockeyRandomTexture", "fields": {
        "Jokeys": ["A/Saddle/Jockey", "B/Saddle/Jockey"],
        "PosibleTextures": ["textures/silk0.png", "textures/silk1.png", "textures/silk2.png",
                            "textures/silk3.png", "textures/silk4.png", "textures/silk5.png"]}}]}])";

TEST(JockeyRandomTexture, DressesEachJockeyOnItsOwnFromOneSharedMaterial) {
    // A seed whose first two draws differ, so the jockeys must not share a picture.
    uint64_t seed = 1;
    // Tries seeds from 1 upwards until the first two picks differ. The upper bound of range is
    // excluded, so range(0, 6) gives 0 to 5, one number for each of the six silks.
    for (;; ++seed) {
        engine::Random replay(seed);
        if (replay.range(0, 6) != replay.range(0, 6)) break;
    }
    // The world gets the seed just found, so the component's first two picks are the differing
    // ones.
    LooksWorld looks(seed);
    ASSERT_TRUE(looks.load(kJockeys));
    auto torso = [&](const char* horse) -> engine::MeshShape& {
        return *looks.object(std::string(horse) + "/Saddle/Jockey/Torso").find<engine::MeshShape>();
    };
    // Read from C before a frame runs: C is not in the component's list, so this is the model's
    // own picture. The next check shows that A starts out with the same one.
    const auto modelSilk = torso("C").look.picture;
    ASSERT_EQ(torso("A").look.picture, modelSilk);
    looks.world->runFrame(0.1f);

    // Starts again from the seed, as the search above used up its own generators. The component
    // draws once per jockey in list order, so the first pick belongs to A and the second to B.
    // Keeping the two draws in separate statements preserves that order.
    engine::Random replay(seed);
    engine::AssetLibrary& assets = looks.platform->assets();
    const auto first = assets.image("textures/silk" + std::to_string(replay.range(0, 6)) + ".png");
    const auto second = assets.image("textures/silk" + std::to_string(replay.range(0, 6)) + ".png");
    EXPECT_EQ(torso("A").look.picture, first);
    EXPECT_EQ(torso("B").look.picture, second);
    EXPECT_EQ(torso("C").look.picture, modelSilk) << "a jockey not in the list keeps the model's";
}

class AnimationRandomizer : public testing::Test {
protected:
    // A horse with its own controller (five clips) and its jockey's (three clips).
    AnimationRandomizer() {
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow. The "part" entry adds the second controller to the jockey
        // node that is already inside the horse model.
        EXPECT_TRUE(looks.load(R"([{"name": "Horse", "model": "models/horse.glb", "components": [
            {"type": "AnimationController", "fields": {"controller": "anim/horse.controller.json"}},
            {"type": "HorseAnimationRandomizer"}],
          "children": [{"part": "Saddle/Jockey", "components": [{"type": "AnimationController",
            "fields": {"controller": "anim/jockey.controller.json"}}]}]}])"));
        horse = looks.object("Horse").find<engine::AnimationController>();
        jockey = looks.object("Horse/Saddle/Jockey").find<engine::AnimationController>();
        randomizer = looks.object("Horse").find<game::HorseAnimationRandomizer>();
    }
    // The State values of both controllers, read every frame for `seconds`.
    void watch(float seconds, std::multiset<int>& horseStates, std::multiset<int>& jockeyStates) {
        // The small margin absorbs rounding in the repeated additions of 0.1f. Without it, a sum
        // that ends just under 3.0 would run a 31st frame for a three-second watch.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            looks.world->runFrame(0.1f);
            // A multiset keeps repeated readings and sorts them, so a caller can take the lowest
            // and highest value from its ends or check that one value accounts for every reading.
            horseStates.insert(horse->getInteger("State"));
            jockeyStates.insert(jockey->getInteger("State"));
        }
    }

    LooksWorld looks;
    // These three point to components owned by the world inside looks, so they are valid only
    // while that scene is loaded.
    engine::AnimationController* horse = nullptr;
    engine::AnimationController* jockey = nullptr;
    game::HorseAnimationRandomizer* randomizer = nullptr;
};

TEST_F(AnimationRandomizer, GivesEveryControllerStatesBelowTheFirstControllersClipCount) {
    ASSERT_EQ(horse->clips().size(), 5u);
    ASSERT_EQ(jockey->clips().size(), 3u);
    std::multiset<int> horseStates;
    std::multiset<int> jockeyStates;
    // At one draw a second, this gives each controller about forty draws, enough for the checks on
    // the spread of values below to be met.
    watch(40.0f, horseStates, jockeyStates);
    EXPECT_GE(*horseStates.begin(), 0);
    EXPECT_LE(*horseStates.rbegin(), 4);
    EXPECT_GE(*jockeyStates.begin(), 0);
    EXPECT_LE(*jockeyStates.rbegin(), 4);
    // The jockey has three clips, so a range of its own would end at 2. A reading of 3 or 4 can
    // come only from the horse's five clips.
    EXPECT_GE(*jockeyStates.rbegin(), 3) << "the jockey's range is the horse's, not its own";
    EXPECT_GE(std::set<int>(horseStates.begin(), horseStates.end()).size(), 4u)
        << "a new draw every second";
}

TEST_F(AnimationRandomizer, OnceDisabledNeverChangesAStateAgain) {
    // With frames of 0.1 s this runs 26 frames, so 2.6 s of game time. The randomiser is thus
    // stopped between two of its once-a-second draws, with states already given out.
    looks.runSeconds(2.55f);
    randomizer->setEnabled(false);
    const int horseState = horse->getInteger("State");
    const int jockeyState = jockey->getInteger("State");
    std::multiset<int> horseStates;
    std::multiset<int> jockeyStates;
    watch(3.0f, horseStates, jockeyStates);
    // Enabling the component again must not restart the draws. The ten seconds that follow would
    // have room for about ten of them.
    randomizer->setEnabled(true);
    watch(10.0f, horseStates, jockeyStates);
    // The count of the state held at the moment of disabling equals the number of readings, so no
    // reading differed, either while disabled or after enabling again.
    EXPECT_EQ(horseStates.count(horseState), horseStates.size());
    EXPECT_EQ(jockeyStates.count(jockeyState), jockeyStates.size());
}

TEST(ColorObject, PaintsItsOwnLookOpaqueAndLeavesTheSharedOneAlone) {
    LooksWorld looks;
    ASSERT_TRUE(looks.load(R"([{"name": "Ground"}])"));
    // The alpha of 0.25 is deliberately not 1, so the check for an opaque result fails if the
    // component keeps the old alpha.
    const engine::SurfaceLook shared{{0.2f, 0.3f, 0.4f, 0.25f}, nullptr};
    engine::SceneObject& painted = looks.world->createObject("Painted");
    engine::SceneObject& other = looks.world->createObject("Other");
    // The shape is added before the ColorObject because the component paints the shape on its own
    // object and reports an error when there is none.
    painted.add<engine::MeshShape>().look = shared;
    other.add<engine::MeshShape>().look = shared;
    painted.add<game::ColorObject>();
    looks.world->runFrame(0.1f);

    engine::Random replay(kLooksSeed);
    // The channels are drawn in the order red, green, blue, each in its own statement, to match
    // the order in which the component takes its draws.
    const float red = replay.value();
    const float green = replay.value();
    const float blue = replay.value();
    const engine::Color expected{red, green, blue, 1.0f};
    EXPECT_EQ(painted.find<engine::MeshShape>()->look.color, expected);
    EXPECT_EQ(other.find<engine::MeshShape>()->look.color, shared.color);
}

class HorseViewCommand : public testing::Test {
protected:
    HorseViewCommand() {
        // Both ids are 1, so they choose the second entries: the neck's mesh and the coat5
        // picture. The material list mixes a material inside a model with a plain picture file,
        // and either form is allowed as an entry.
        EXPECT_TRUE(looks.load(R"([{"name": "Horse", "model": "models/horse.glb", "components": [
            {"type": "HorseView", "fields": {"skinnedMeshRender": "Horse/Body",
             "HorsePosibleMeshes": ["models/horse.glb#Body", "models/horse.glb#Body/Neck"],
             "HorsePosibleMaterial": ["models/horse.glb#Coat", "textures/coat5.png"],
             "meshId": 1, "materialId": 1}}]}])"));
        view = looks.object("Horse").find<game::HorseView>();
        body = looks.object("Horse/Body").find<engine::MeshShape>();
    }

    LooksWorld looks;
    game::HorseView* view = nullptr;
    engine::MeshShape* body = nullptr;
};

TEST_F(HorseViewCommand, PutsTheChosenSharedMeshAndLookOnTheShape) {
    // The command is called directly and no frame runs afterwards, so the changes have to be on
    // the shape when it returns.
    view->SetMeshAndTexture();
    engine::AssetLibrary& assets = looks.platform->assets();
    EXPECT_EQ(body->mesh, assets.mesh("models/horse.glb#Body/Neck"));
    // The shape must hold the very mesh that the model's neck uses, shared and not copied.
    EXPECT_EQ(body->mesh, looks.object("Horse/Body/Neck").find<engine::MeshShape>()->mesh);
    EXPECT_EQ(body->look.picture, assets.image("textures/coat5.png"));
    // The command also records on the shape which references it applied. The refusal test relies
    // on these being empty until a command succeeds.
    EXPECT_EQ(body->meshReference, "models/horse.glb#Body/Neck");
    EXPECT_EQ(body->lookReference, "textures/coat5.png");
}

TEST_F(HorseViewCommand, RefusesWhatItCannotUseWithOneErrorAndChangesNothing) {
    struct Case {
        const char* what;
        // Spoils one thing on a view that is otherwise valid, so the error can come from that one
        // thing alone.
        std::function<void(game::HorseView&)> breakIt;
        const char* error;
    };
    // The lists have two entries, so the valid ids are 0 and 1, and 2 is the first one past the
    // end. With the material list emptied, even the usual id 1 is outside, and the message must
    // give the size as 0.
    const Case cases[] = {
        {"no shape", [](game::HorseView& v) { v.skinnedMeshRender = nullptr; },
         "names no MeshShape"},
        {"mesh index past the end", [](game::HorseView& v) { v.meshId = 2; },
         "meshId 2 is outside"},
        {"negative material index", [](game::HorseView& v) { v.materialId = -1; },
         "materialId -1 is outside"},
        {"empty material list", [](game::HorseView& v) { v.HorsePosibleMaterial.clear(); },
         "materialId 1 is outside HorsePosibleMaterial (0 entries)"},
        {"mesh reference naming nothing",
         [](game::HorseView& v) { v.HorsePosibleMeshes[1] = "models/horse.glb#Wing"; },
         "no node 'Wing'"},
    };
    const auto goodMeshes = view->HorsePosibleMeshes;
    const auto goodMaterials = view->HorsePosibleMaterial;
    const auto modelMesh = body->mesh;
    const auto modelPicture = body->look.picture;
    for (const Case& c : cases) {
        // Every case edits the same view, so all five fields are put back first. Otherwise the
        // damage from an earlier case would add errors to the later ones.
        view->skinnedMeshRender = body;
        view->HorsePosibleMeshes = goodMeshes;
        view->HorsePosibleMaterial = goodMaterials;
        view->meshId = 1;
        view->materialId = 1;
        c.breakIt(*view);
        // Opened anew for each case, after the repair and the spoiling, so the count covers this
        // one command.
        engine::LogCapture capture(looks.world->log());
        view->SetMeshAndTexture();
        int errors = 0;
        for (const auto& line : capture.lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1) << c.what;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.error)) << c.what;
        // In the material cases the mesh id is valid, yet the mesh must stay as it was. The
        // command therefore has to check both choices before it applies either.
        EXPECT_EQ(body->mesh, modelMesh) << c.what;
        EXPECT_EQ(body->look.picture, modelPicture) << c.what;
        EXPECT_TRUE(body->meshReference.empty() && body->lookReference.empty()) << c.what;
    }
}

// Scene data the components cannot use: one error each, and the scene runs on.
TEST(LooksSceneData, InvalidDataGivesOneClearErrorAndNoCrash) {
    struct Case {
        const char* objects;
        const char* error;
    };
    const Case cases[] = {
        {R"([{"name": "J", "components": [{"type": "JockeyRandomTexture",
              "fields": {"Jokeys": ["J"], "PosibleTextures": []}}]}])",
         "PosibleTextures is empty"},
        {R"([{"name": "Bare"}, {"name": "J", "components": [{"type": "JockeyRandomTexture",
              "fields": {"Jokeys": ["Bare"], "PosibleTextures": ["textures/silk0.png"]}}]}])",
         "jockey 'Bare' has no MeshShape"},
        {R"([{"name": "H", "components": [{"type": "HorseAnimationRandomizer"}]}])",
         "no animation controller"},
        {R"([{"name": "R", "components": [{"type": "RandomHorseActivate",
              "fields": {"Objects": [], "random": 0.5}}]}])",
         "Objects is empty"},
        {R"([{"name": "C", "components": [{"type": "ColorObject"}]}])", "has no MeshShape"},
    };
    for (const Case& c : cases) {
        LooksWorld looks;
        // Opened before the scene is loaded, so an error raised during loading counts as well as
        // one raised in a later frame.
        engine::LogCapture capture(looks.world->log());
        ASSERT_TRUE(looks.load(c.objects)) << c.error;
        // Twenty frames give a component the chance to repeat its complaint. The count of exactly
        // one below fails if the error is logged again on a later frame or a later draw.
        looks.runSeconds(2.0f);
        int errors = 0;
        for (const auto& line : capture.lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1) << c.error;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.error)) << c.error;
    }
}

}  // namespace
