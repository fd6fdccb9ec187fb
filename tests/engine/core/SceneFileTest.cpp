// Scene files: designer values reach the components, references resolve after the whole scene
// exists, and a broken file is refused with a message that says where, leaving nothing behind.

#include <gtest/gtest.h>

#include "engine/core/ActionBinding.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFile.h"
#include "engine/core/ModelExpander.h"
#include "engine/core/World.h"
#include "tests/support/MomentJournal.h"
#include "tests/support/TestScenes.h"

namespace {

using testing_support::MomentJournal;
using testing_support::Recorder;

// Drives scene loading end to end: JSON texts go into a TestScenes, a World is built from its
// settings and a component registry, and a scene is loaded by name. Loads that succeed are judged
// by the objects and component fields they leave in the world, refused ones by what a LogCapture
// took from that world's log. The components below publish fields and actions under string names,
// and the JSON uses those strings as keys, so the two must change together. Types are registered
// in the fixture constructors, before a world is made, and a text is written before the load that
// reads it.
enum class Mood : int32_t { Calm = 0, Wild = 1 };

// A plain record rather than a component. It is read in two ways: as an element of Linker::riders
// inside a scene, and on its own through readDataText. Its member initializers are part of the
// test, because the rider "Bo" gives no wins and must still come out with 0.
struct Rider {
    std::string name;
    int32_t wins = 0;
    Mood mood = Mood::Calm;
    static void describe(engine::Fields<Rider>& f) {
        f.field("name", &Rider::name).field("wins", &Rider::wins).field("mood", &Rider::mood);
    }
};

// Gathers the kinds of value a scene file can set: references, a list of references, numbers, a
// flag, vectors, a colour and a list of records. The broken cases below reuse it, so its field
// names also appear in expected error messages.
class Linker : public engine::Component {
public:
    // These three are written in the file as object paths. The member's type decides what the path
    // yields: the object itself, its transform, or the Recorder found on it.
    engine::SceneObject* target = nullptr;
    engine::Transform* place = nullptr;
    Recorder* partner = nullptr;
    std::vector<engine::SceneObject*> many;
    // Starts at -1, as speed does, which no test writes, so a field that was skipped cannot pass
    // for one that was read.
    int32_t count = -1;
    float speed = -1.0f;
    bool flag = false;
    engine::Vec3 offset{0.0f};
    engine::Quat turn = engine::kIdentityRotation;
    engine::Color tint;
    std::vector<Rider> riders;

    static void describe(engine::Fields<Linker>& f) {
        f.field("target", &Linker::target)
            .field("place", &Linker::place)
            .field("partner", &Linker::partner)
            .field("many", &Linker::many)
            .field("count", &Linker::count)
            .field("speed", &Linker::speed)
            .field("flag", &Linker::flag)
            .field("offset", &Linker::offset)
            .field("turn", &Linker::turn)
            .field("tint", &Linker::tint)
            .field("riders", &Linker::riders);
    }
};

class SceneFiles : public testing::Test {
protected:
    // Writes "previous" for the broken cases, which load it first and then check that it survives
    // the refused load.
    SceneFiles() {
        registry.add<Recorder>("Recorder").add<Linker>("Linker");
        scenes.write("previous", R"({"objects": [{"name": "Old",
            "components": [{"type": "Recorder", "fields": {"label": "old"}}]}]})");
    }

    // Worlds are locals of the test bodies, so they end before these members, which they were
    // built from or report to.
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    MomentJournal journal;
};

// The Linker sits on Root, while its references lead to Root's child and to Other, the last object
// in the list. They can be filled in only once those later objects exist.
TEST_F(SceneFiles, DesignerValuesAndReferencesReachTheComponents) {
    scenes.write("main", R"({"objects": [
      {"name": "Root", "tag": "Horse", "layer": "Obstacle", "position": [1, 2, 3],
       "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Linker", "fields": {
          "target": "Root/Later", "place": "Other", "partner": "Other", "many": ["Other", null],
          "count": -2147483648, "speed": 2.5, "flag": true, "offset": [1, 0, -1],
          "turn": [0, 180, 0], "tint": [1, 0, 0],
          "riders": [{"name": "Ann", "wins": 3, "mood": 1}, {"name": "Bo"}]}}],
       "children": [{"name": "Later", "active": false}]},
      {"name": "Other", "components": [{"type": "Recorder"}]}]})");
    engine::World world(scenes.settings(), registry);
    ASSERT_TRUE(world.loadSceneNow("main"));

    engine::SceneObject* root = world.findObject("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Horse");
    // The file gives the layer by name and the object holds a number. With the settings TestScenes
    // supplies, "Obstacle" must come out as 2.
    EXPECT_EQ(root->layer(), 2);
    EXPECT_EQ(root->transform().position(), engine::Vec3(1, 2, 3));
    EXPECT_NEAR(root->transform().eulerAngles().y, 90.0f, 1e-3f);
    auto* linker = root->find<Linker>();
    ASSERT_NE(linker, nullptr);
    engine::SceneObject* other = world.findObject("Other");
    EXPECT_EQ(linker->target, world.findObject("Root/Later"));
    // "Later" is switched off in the file, so this also shows that both a reference and findObject
    // reach inactive objects.
    EXPECT_FALSE(linker->target->activeSelf());
    EXPECT_EQ(linker->place, &other->transform());
    EXPECT_EQ(linker->partner, other->find<Recorder>());
    // A null in the list keeps its place as a null pointer instead of being dropped, so later
    // entries would not shift.
    EXPECT_EQ(linker->many, (std::vector<engine::SceneObject*>{other, nullptr}));
    // The lowest 32-bit value is accepted. Its magnitude, 2147483648, has no positive 32-bit form,
    // so a reader that narrowed first and negated afterwards would get it wrong.
    EXPECT_EQ(linker->count, INT32_MIN);
    EXPECT_FLOAT_EQ(linker->speed, 2.5f);
    EXPECT_TRUE(linker->flag);
    EXPECT_EQ(linker->offset, engine::Vec3(1, 0, -1));
    // Three numbers are enough for a colour: [1, 0, 0] gains a fourth component of 1.
    EXPECT_EQ(linker->tint, (engine::Color{1, 0, 0, 1}));
    ASSERT_EQ(linker->riders.size(), 2u);
    EXPECT_EQ(linker->riders[0].name, "Ann");
    EXPECT_EQ(linker->riders[0].wins, 3);
    // An enum is written as its number, here 1.
    EXPECT_EQ(linker->riders[0].mood, Mood::Wild);
    EXPECT_EQ(linker->riders[1].wins, 0);  // unset fields keep their defaults
}

// One refused file. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. The text is the whole scene file, and the fragments must all
// occur in the one message that is logged.
struct BrokenCase {
    const char* name;
    const char* text;
    std::vector<const char*> messageHas;  // besides the file name
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of BrokenCase.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenSceneFiles : public SceneFiles, public testing::WithParamInterface<BrokenCase> {};

// Loads a good scene, then the broken one in the same world, and compares the world before and
// after. A case passes only if the refusal gives the place and the world looks as if the load had
// never been asked for.
TEST_P(BrokenSceneFiles, AreRefusedWithTheirPlaceAndLeaveTheCurrentSceneAlone) {
    scenes.write("broken", GetParam().text);
    engine::World world(scenes.settings(), registry);
    // Provided before the first load, so the Recorders have somewhere to report from the start.
    world.provide(journal);
    ASSERT_TRUE(world.loadSceneNow("previous"));
    // Empties the journal of what "previous" reported while coming to life. The check for an empty
    // journal further down then speaks for the broken file alone.
    journal.take();
    const size_t objectsBefore = world.objectCount();

    // Starts after the good load, so the count of lines below covers nothing but the refused one.
    engine::LogCapture capture(world.log());
    EXPECT_FALSE(world.loadSceneNow("broken"));
    // A refusal is logged once, not once per level of nesting. This must be an ASSERT, because the
    // next line takes the first entry.
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& message = capture.lines()[0].text;
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(message.find("broken.scene.json"), std::string::npos) << message;
    for (const char* fragment : GetParam().messageHas) {
        EXPECT_NE(message.find(fragment), std::string::npos) << message << "\nlacks: " << fragment;
    }
    // Nothing of the broken file came to life, and the previous scene is untouched.
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(world.activeScene()->name(), "previous");
    EXPECT_EQ(world.objectCount(), objectsBefore);
    EXPECT_NE(world.findObject("Old"), nullptr);
}

// Places in messages count from zero and follow the nesting. In UnknownComponent the bad entry is
// the second component of B, a child of A, hence 'A/B' and components[1]; the valid Recorder
// before it must not come to life either. In WrongTypeInsideAList the second rider is at fault,
// hence riders[1].wins. IntegerTooLarge uses 2147483648, one more than the largest 32-bit integer.
// In SlashInName a slash would make a name look like a path, so it is refused like a missing name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneFiles,
    testing::Values(BrokenCase{"NotJson", R"({"objects": [)", {"not valid JSON"}},
                    BrokenCase{"NoObjectList", R"({"things": []})", {"things"}},
                    BrokenCase{"UnknownComponent",
                               R"({"objects": [{"name": "A", "children": [{"name": "B",
                       "components": [{"type": "Recorder"}, {"type": "Nope"}]}]}]})",
                               {"object 'A/B'", "components[1]", "unknown component type 'Nope'"}},
                    BrokenCase{"UnknownField",
                               R"({"objects": [{"name": "A", "components": [{"type": "Recorder",
                       "fields": {"label": "x", "lable": "y"}}]}]})",
                               {"object 'A'", "component Recorder", "lable", "unknown field"}},
                    BrokenCase{"WrongType",
                               R"({"objects": [{"name": "A", "components": [{"type": "Linker",
                       "fields": {"count": "three"}}]}]})",
                               {"component Linker", "count", "expected an integer, found a text"}},
                    BrokenCase{"WrongTypeInsideAList",
                               R"({"objects": [{"name": "A", "components": [{"type": "Linker",
                       "fields": {"riders": [{"name": "Ann"}, {"wins": 1.5}]}}]}]})",
                               {"riders[1].wins", "expected an integer"}},
                    BrokenCase{"IntegerTooLarge",
                               R"({"objects": [{"name": "A", "components": [{"type": "Linker",
                       "fields": {"count": 2147483648}}]}]})",
                               {"count", "32 bits"}},
                    BrokenCase{"DanglingReference",
                               R"({"objects": [{"name": "A", "components": [{"type": "Linker",
                       "fields": {"target": "A/Gone"}}]}]})",
                               {"object 'A'", "target", "no object at 'A/Gone'"}},
                    BrokenCase{"ReferenceWithoutTheComponent",
                               R"({"objects": [{"name": "A", "components": [{"type": "Linker",
                       "fields": {"partner": "A"}}]}]})",
                               {"partner", "has no component of the expected type"}},
                    BrokenCase{"ShortVector",
                               R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                               {"object 'A'", "position", "3 numbers"}},
                    BrokenCase{"UnknownTag",
                               R"({"objects": [{"name": "A", "tag": "Hrose"}]})",
                               {"tag", "'Hrose' is not a known tag"}},
                    BrokenCase{"UnknownLayer",
                               R"({"objects": [{"name": "A", "layer": "Obstacles"}]})",
                               {"layer", "'Obstacles' is not a known layer"}},
                    BrokenCase{"MisspeltObjectEntry",
                               R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
                               {"positon", "unknown object entry"}},
                    BrokenCase{"NamelessObject",
                               R"({"objects": [{"name": "A", "children": [{}]}]})",
                               {"name", "needs a name"}},
                    BrokenCase{
                        "SlashInName", R"({"objects": [{"name": "A/B"}]})", {"needs a name"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Two different failures: a name that the settings do not list, and a listed name with no file
// behind it.
TEST_F(SceneFiles, AMissingSceneOrFileIsAnError) {
    engine::World world(scenes.settings(), registry);
    engine::LogCapture capture(world.log());
    EXPECT_FALSE(world.loadSceneNow("nowhere"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "'nowhere' is not in the build"));
    // Lists the name without writing a text for it, so the lookup succeeds and reading the file is
    // what fails.
    scenes.settings().scenes.push_back("listed");
    // A new world is built after the list has changed, so nothing depends on the first world
    // noticing the addition.
    engine::World listed(scenes.settings(), registry);
    engine::LogCapture listedCapture(listed.log());
    EXPECT_FALSE(listed.loadSceneNow("listed"));
    EXPECT_TRUE(listedCapture.contains(engine::LogLevel::Error, "cannot read the scene file"));
}

// Stands in for the model loader: "rider" builds Body/Head, anything else fails.
class StubModels : public engine::ModelExpander {
public:
    // Returns an error text, or an empty one for success. The loader puts the text behind the
    // model's name in its own message, as in "model 'nothing': no such model".
    std::string expand(const std::string& source, engine::SceneObject& root,
                       ObjectMaker& maker) override {
        if (source != "rider") return "no such model";
        // The inner call makes Body under the root and returns it, and the outer call then makes
        // Head under Body.
        maker.makeChild(maker.makeChild(root, "Body"), "Head");
        return {};
    }
};

// In a child list, "name" makes a new object, while "part" picks a node the model has already
// made, by its path below the object. The Linker's target runs through both kinds: Body and Head
// come from the model, Hat from the file.
TEST_F(SceneFiles, AModelsNodesAreObjectsThatReferencesCanReach) {
    scenes.write("main", R"({"objects": [
      {"name": "Horse", "model": "rider",
       "children": [{"name": "Saddle"},
                    {"part": "Body/Head", "tag": "Horse", "position": [0, 2, 0],
                     "components": [{"type": "Recorder", "fields": {"label": "head"}}],
                     "children": [{"name": "Hat"}]}],
       "components": [{"type": "Linker", "fields": {"target": "Horse/Body/Head/Hat"}}]}]})");
    scenes.write("nopart", R"({"objects": [
      {"name": "Horse", "model": "rider", "children": [{"part": "Body/Tail"}]}]})");
    scenes.write("unknown", R"({"objects": [{"name": "Horse", "model": "nothing"}]})");
    StubModels models;
    engine::World world(scenes.settings(), registry);
    // The type is spelled out so that the stub is provided as the ModelExpander interface. Left to
    // deduction, it would be provided under its own type, StubModels.
    world.provide<engine::ModelExpander>(models);
    ASSERT_TRUE(world.loadSceneNow("main"));
    engine::SceneObject* horse = world.findObject("Horse");
    engine::SceneObject* head = world.findObject("Horse/Body/Head");
    EXPECT_EQ(horse->find<Linker>()->target, world.findObject("Horse/Body/Head/Hat"));
    // The part got what the file added to it, and kept its place in the model.
    EXPECT_EQ(head->find<Recorder>()->label, "head");
    EXPECT_EQ(head->tag(), "Horse");
    EXPECT_EQ(head->transform().localPosition(), engine::Vec3(0, 2, 0));
    // The part entry is listed directly under Horse, yet Head must still hang below Body.
    EXPECT_EQ(head->parent()->name(), "Body");
    // The model's nodes come before the object's own children.
    ASSERT_EQ(horse->children().size(), 2u);
    // The count is two because the part entry adds no child of its own: Body comes from the model
    // and Saddle from the file.
    EXPECT_EQ(horse->children()[0]->name(), "Body");
    EXPECT_EQ(horse->children()[1]->name(), "Saddle");

    // Begins after the good load and then collects the errors of both refused scenes.
    engine::LogCapture capture(world.log());
    EXPECT_FALSE(world.loadSceneNow("nopart"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no such part"));
    EXPECT_FALSE(world.loadSceneNow("unknown"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "model 'nothing': no such model"));
    // The same scene that loaded above fails in a world that was given no ModelExpander.
    engine::World noLoader(scenes.settings(), registry);
    engine::LogCapture noLoaderCapture(noLoader.log());
    EXPECT_FALSE(noLoader.loadSceneNow("main"));
    EXPECT_TRUE(noLoaderCapture.contains(engine::LogLevel::Error, "no model loader"));
}

// Both readers return the error message, with empty text meaning success. The "rider.json" passed
// to readDataText serves as a label for messages, since the content comes from the first argument.
TEST(DataFiles, ReadDescribedRecordsWithTheSceneFileRules) {
    Rider rider;
    EXPECT_EQ(engine::readDataText(R"({"name": "Ann", "wins": 2})", "rider.json", rider), "");
    EXPECT_EQ(rider.name, "Ann");
    EXPECT_EQ(rider.wins, 2);
    const std::string error = engine::readDataText(R"({"wins": "two"})", "rider.json", rider);
    EXPECT_NE(error.find("rider.json"), std::string::npos) << error;
    EXPECT_NE(error.find("wins"), std::string::npos) << error;
    EXPECT_NE(engine::readDataText("{", "rider.json", rider).find("not valid JSON"),
              std::string::npos);
    // Unlike the calls above, this one does go to the disk, so the path must be one that does not
    // exist.
    EXPECT_NE(engine::readDataFile("/nonexistent/rider.json", rider).find("cannot read"),
              std::string::npos);
}

// A component with actions, and one that holds bindings to them.
class Panel : public engine::Component {
public:
    // Records the calls in order together with their arguments. The four actions differ in what
    // they take: nothing, a float, a text and an integer.
    std::vector<std::string> calls;
    void Close() { calls.push_back("Close"); }
    // std::to_string writes six decimals, so -1 is recorded as "Turn -1.000000".
    void Turn(float y) { calls.push_back("Turn " + std::to_string(y)); }
    void Go(std::string scene) { calls.push_back("Go " + scene); }
    void Pick(int32_t i) { calls.push_back("Pick " + std::to_string(i)); }
    static void describe(engine::Fields<Panel>& f) {
        f.action("Close", &Panel::Close)
            .action("Turn", &Panel::Turn)
            .action("Go", &Panel::Go)
            .action("Pick", &Panel::Pick);
    }
};

// Holds its bindings as an ordinary described field, so they are read and checked along with the
// rest of the component while the scene loads.
class Clicker : public engine::Component {
public:
    std::vector<engine::ActionBinding> onClick;
    static void describe(engine::Fields<Clicker>& f) { f.field("onClick", &Clicker::onClick); }
};

class Bindings : public testing::Test {
protected:
    Bindings() { registry.add<Panel>("Panel").add<Clicker>("Clicker"); }

    // Puts the given JSON array in as the onClick value of a small scene, with the Panel on Menu
    // and the Clicker on Button. Each call builds a new world, so a test may call it repeatedly,
    // and pointers into the earlier world are then dead.
    bool load(const std::string& bindings) {
        scenes.write("main", R"({"objects": [{"name": "Menu", "components": [{"type": "Panel"}]},
            {"name": "Button", "components": [{"type": "Clicker", "fields": {"onClick": )" +
                                 bindings + "}}]}]}");
        capture.reset();  // it restores the sink of the world it watches
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        // Attached before the load, so that error() can return what the load reported.
        capture = std::make_unique<engine::LogCapture>(world->log());
        return world->loadSceneNow("main");
    }
    // Gives the last captured line, or empty text if there was none. Call load() first, because
    // until then there is no capture to ask.
    std::string error() const {
        return capture->lines().empty() ? "" : capture->lines().back().text;
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    // Declared after the registry and the scenes, so it is destroyed before them.
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::LogCapture> capture;  // declared last: ends before its world
};

TEST_F(Bindings, CallTheBoundActionsWithTheirArguments) {
    ASSERT_TRUE(load(R"([
        {"target": "Menu", "component": "Panel", "action": "Close"},
        {"target": "Menu", "component": "Panel", "action": "Turn", "argument": -1},
        {"target": "Menu", "component": "Panel", "action": "Go", "argument": "game"},
        {"target": "Menu", "component": "Panel", "action": "Pick", "argument": 2}])"))
        << error();
    // The bindings run in list order, which the expected calls below rely on.
    engine::invokeAll(world->findObject("Button")->find<Clicker>()->onClick);
    EXPECT_EQ(world->findObject("Menu")->find<Panel>()->calls,
              (std::vector<std::string>{"Close", "Turn -1.000000", "Go game", "Pick 2"}));

    // A binding to a destroyed target does nothing.
    world->findObject("Menu")->destroy();
    // Lets a frame pass so that the removal can finish before the bindings are used again.
    world->runFrame(1.0f / 60.0f);
    // Nothing can be compared here, since the list of calls went with the Panel. The test is that
    // the call returns normally.
    engine::invokeAll(world->findObject("Button")->find<Clicker>()->onClick);
}

TEST_F(Bindings, AreCheckedWhenTheSceneLoads) {
    // Pairs an onClick array with a fragment of the expected error. "Clicker" and "Nope" are
    // different mistakes: the first is a registered type that Menu lacks, the second is not
    // registered at all. Pick with 1.5 shows that an integer action refuses a fraction instead of
    // rounding it.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"target": "Menu", "component": "Panel", "action": "Open"}])", "no action Panel.Open"},
        {R"([{"target": "Menu", "component": "Clicker", "action": "Close"}])", "has no Clicker"},
        {R"([{"target": "Menu", "component": "Nope", "action": "Close"}])", "unknown component"},
        {R"([{"target": "Gone", "component": "Panel", "action": "Close"}])", "no object at 'Gone'"},
        {R"([{"target": "Menu", "component": "Panel", "action": "Turn"}])", "takes a number"},
        {R"([{"target": "Menu", "component": "Panel", "action": "Pick", "argument": 1.5}])",
         "takes an integer"},
        {R"([{"target": "Menu", "component": "Panel", "action": "Close", "argument": 1}])",
         "takes no argument"},
        {R"([{"target": "Menu", "component": "Panel"}])", "needs \"action\""},
    };
    // load() replaces the world and its capture on every pass, so error() belongs to the current
    // case. Each array holds a single binding, which is why the place is always onClick[0].
    for (const auto& [bindings, problem] : cases) {
        EXPECT_FALSE(load(bindings)) << bindings;
        EXPECT_NE(error().find(problem), std::string::npos) << error();
        EXPECT_NE(error().find("onClick[0]"), std::string::npos) << error();
    }
}

}  // namespace
