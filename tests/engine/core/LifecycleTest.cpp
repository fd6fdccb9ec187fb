// The order of component moments: at scene load, for inactive objects, for components added at
// run time, disabled and enabled again, destroyed, and at quit.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/support/MomentJournal.h"
#include "tests/support/TestScenes.h"

namespace {

using testing_support::MomentJournal;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

// Each runFrame call below passes this length, so one call stands for one frame at 60 frames a
// second.
constexpr float kFrame = 1.0f / 60.0f;

// Two objects: "Outer" (A enabled, B disabled) with an inactive child "Inner" (C).
constexpr const char* kScene = R"({"objects": [
  {"name": "Outer", "components": [
     {"type": "Recorder", "fields": {"label": "A"}},
     {"type": "Recorder", "enabled": false, "fields": {"label": "B"}}],
   "children": [
     {"name": "Inner", "active": false,
      "components": [{"type": "Recorder", "fields": {"label": "C"}}]}]}]})";

// One row of the table behind the Scenario test. The expected lines are compared whole and in
// order with what act leaves in the journal, so an extra moment fails a case just as a missing one
// does.
struct LifecycleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters that gtest accepts there.
    const char* name;
    // Runs after the scene is loaded and the journal is cleared.
    std::function<void(engine::World&)> act;
    Lines expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LifecycleCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* out) {
    *out << c.name;
}

// Gives each case a fresh world with the journal provided and the scene written but not yet
// loaded; Scenario does the loading.
class Lifecycle : public testing::TestWithParam<LifecycleCase> {
protected:
    Lifecycle() {
        // The name given here has to match the "type" string in kScene, through which the loader
        // finds the component.
        registry.add<Recorder>("Recorder");
        scenes.write("main", kScene);
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        world->provide(journal);
    }
    ~Lifecycle() override {
        world.reset();  // before the journal it writes to
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    MomentJournal journal;
    // Declared last because members are destroyed in reverse order: the world goes before the
    // settings, registry and journal it was given.
    std::unique_ptr<engine::World> world;
};

// Returns the Recorder at the given index on the object at path itself, whether enabled or not.
// The search also returns Recorders of children, so those with another path are dropped: for
// "Outer" it finds A, B and C, C goes because its path is "Outer/Inner", and index 1 is B. The
// path must exist, since the look-up's result is used unchecked; an index past the end throws from
// at().
Recorder& recorder(engine::World& world, const char* path, size_t index = 0) {
    auto all = world.findObject(path)->findInDescendants<Recorder>(true);
    std::erase_if(all, [&](Recorder* r) { return r->object().path() != path; });
    return *all.at(index);
}

TEST(LifecycleLoad, CreatesActiveObjectsAtLoadAndStartsThemBeforeTheirFirstFrame) {
    engine::ComponentRegistry registry;
    registry.add<Recorder>("Recorder");
    testing_support::TestScenes scenes;
    scenes.write("main", kScene);
    MomentJournal journal;
    {
        // The world lives in an inner scope so that it ends while the journal is still there to be
        // read.
        engine::World world(scenes.settings(), registry);
        world.provide(journal);
        ASSERT_TRUE(world.loadSceneNow("main"));
        // B is created although disabled; C waits because its object is inactive.
        EXPECT_EQ(journal.take(), (Lines{"A:created", "A:enabled", "B:created"}));
        // B is disabled and C's object inactive, so neither gets a first or a frame moment here.
        world.runFrame(kFrame);
        EXPECT_EQ(journal.take(), (Lines{"A:first", "A:frame"}));
        world.runFrame(kFrame);
        EXPECT_EQ(journal.take(), (Lines{"A:frame"}));
    }
    // The end of the world destroys without a quit moment.
    EXPECT_EQ(journal.take(), (Lines{"A:disabled", "A:destroyed", "B:destroyed"}));
}

// Every case starts from the same state: A has had its first frame, B is created but still
// disabled, and C is not created.
TEST_P(Lifecycle, Scenario) {
    ASSERT_TRUE(world->loadSceneNow("main"));
    world->runFrame(kFrame);
    // Throws away the moments of the load and the first frame, so that a case lists just what its
    // own act causes.
    journal.take();
    GetParam().act(*world);
    EXPECT_EQ(journal.take(), GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"InactiveObjectIsCreatedAtFirstActivation",
     [](engine::World& w) {
         // Creation and enabling happen inside setActive, but the first moment waits for the next
         // frame. There it comes ahead of all frame moments, which is why C:first stands before
         // A:frame.
         w.findObject("Outer/Inner")->setActive(true);
         w.runFrame(kFrame);
     },
     {"C:created", "C:enabled", "C:first", "A:frame", "C:frame"}},
    {"ReactivationDoesNotCreateAgain",
     [](engine::World& w) {
         // No frame runs in this case, so no first moment appears between the switches.
         w.findObject("Outer/Inner")->setActive(true);
         w.findObject("Outer/Inner")->setActive(false);
         w.findObject("Outer/Inner")->setActive(true);
     },
     {"C:created", "C:enabled", "C:disabled", "C:enabled"}},
    {"DisabledComponentStartsAtItsFirstEnabling",
     [](engine::World& w) {
         recorder(w, "Outer", 1).setEnabled(true);
         w.runFrame(kFrame);
         recorder(w, "Outer", 1).setEnabled(false);
         // The second enabling gives B:enabled but no second B:first, as the component has already
         // started.
         recorder(w, "Outer", 1).setEnabled(true);
         w.runFrame(kFrame);
     },
     {"B:enabled", "B:first", "A:frame", "B:frame", "B:disabled", "B:enabled", "A:frame",
      "B:frame"}},
    {"EnabledAndDisabledAgainBeforeItsTurnStartsLater",
     [](engine::World& w) {
         // The enabled moment is sent at once, while the first moment needs the component to be
         // enabled when the frame comes. B misses it in the first frame here and gets it in the
         // second.
         recorder(w, "Outer", 1).setEnabled(true);
         recorder(w, "Outer", 1).setEnabled(false);
         w.runFrame(kFrame);
         recorder(w, "Outer", 1).setEnabled(true);
         w.runFrame(kFrame);
     },
     {"B:enabled", "B:disabled", "A:frame", "B:enabled", "B:first", "A:frame", "B:frame"}},
    {"AddedAtRunTimeIsCreatedAtOnce",
     [](engine::World& w) {
         w.findObject("Outer")->add<Recorder>("D");
         w.runFrame(kFrame);
     },
     {"D:created", "D:enabled", "D:first", "A:frame", "D:frame"}},
    {"AddedToAnInactiveObjectWaitsForItsActivation",
     [](engine::World& w) {
         // Adding records nothing while the object is inactive. At activation each component gets
         // created and enabled together before the next one's turn: C's pair, then D's.
         w.findObject("Outer/Inner")->add<Recorder>("D");
         w.findObject("Outer/Inner")->setActive(true);
     },
     {"C:created", "C:enabled", "D:created", "D:enabled"}},
    {"DeactivatingTheParentDisablesTheSubtree",
     [](engine::World& w) {
         w.findObject("Outer/Inner")->setActive(true);
         // Inner keeps its own active flag while its parent is off, so activating Outer again also
         // enables C without another call on Inner. The frame in between records nothing, and C
         // has no first moment because no frame follows.
         w.findObject("Outer")->setActive(false);
         w.runFrame(kFrame);
         w.findObject("Outer")->setActive(true);
     },
     {"C:created", "C:enabled", "A:disabled", "C:disabled", "A:enabled", "C:enabled"}},
    {"DestroyedAtTheEndOfTheFrame",
     [](engine::World& w) {
         w.findObject("Outer")->destroy();
         EXPECT_EQ(w.findObject("Outer"), nullptr);  // gone from look-ups at once
         w.runFrame(kFrame);
         // Zero objects also means that the inactive child went with its parent. B was never
         // enabled, so it has a destroyed moment but no disabled one.
         EXPECT_EQ(w.objectCount(), 0u);
     },
     // No frame moment once marked; C was never created, so it has no destroyed moment.
     {"A:disabled", "A:destroyed", "B:destroyed"}},
    {"DestroyingOneComponentLeavesTheOthers",
     [](engine::World& w) {
         recorder(w, "Outer").destroy();
         // Two frames without an A:frame show that A is really gone. B, the one component left, is
         // disabled and stays silent.
         w.runFrame(kFrame);
         w.runFrame(kFrame);
         EXPECT_EQ(w.findObject("Outer")->components().size(), 1u);
     },
     {"A:disabled", "A:destroyed"}},
    {"QuitReachesEveryLiveComponentBeforeDestruction",
     [](engine::World& w) { w.quit(); },
     {"A:quit", "B:quit", "A:disabled", "A:destroyed", "B:destroyed"}},
};

// The lambda turns each row's name into the test name, as in
// Moments/Lifecycle.Scenario/ReactivationDoesNotCreateAgain.
INSTANTIATE_TEST_SUITE_P(Moments, Lifecycle, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A component that adds, destroys and deactivates others from inside its handlers.
class Meddler : public engine::Component {
public:
    // Left null, the handler only adds a component and destroys nothing.
    engine::SceneObject* victim = nullptr;

protected:
    // Changes both what is being walked now, its own object's component list, and an object whose
    // turn is still to come.
    void onFrame() override {
        object().add<Recorder>("late");
        if (victim) victim->destroy();
    }
};

TEST(LifecycleWalk, HandlersMayChangeTheWorldWhileItIsWalked) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    MomentJournal journal;
    engine::World world(scenes.settings(), registry);
    world.provide(journal);
    // The order of creation matters: the meddler's object comes before the victim's, so the
    // handler runs before the victim would get its frame moment.
    auto& first = world.createObject("first");
    auto& meddler = first.add<Meddler>();
    auto& second = world.createObject("second");
    // The journal is not cleared before the frame, so the moments of this call open the expected
    // list.
    second.add<Recorder>("victim");
    meddler.victim = &second;
    world.runFrame(kFrame);
    // The victim, marked during the walk, gets no frame moment afterwards in the same frame;
    // the component added during the walk waits for its first frame.
    EXPECT_EQ(journal.take(),
              (Lines{"victim:created", "victim:enabled", "victim:first", "late:created",
                     "late:enabled", "victim:disabled", "victim:destroyed"}));
}

// Finds the component of the first object at its creation: every component of a loaded scene
// exists (and is created) before any of them runs its first frame.
class Peer : public engine::Component {
public:
    // One letter for each Peer found under Root: c if it was already created, a dash if not.
    std::string seenAtFirstFrame;

protected:
    // Each of the three peers looks at the whole tree, itself included. If objects were created
    // and started one after another, Root's peer would record "c--" instead of "ccc".
    void onBeforeFirstFrame() override {
        for (auto* peer : world().findObject("Root")->findInDescendants<Peer>()) {
            seenAtFirstFrame += peer->created() ? "c" : "-";
        }
    }
};

TEST(LifecycleLoad, EveryComponentIsCreatedBeforeAnyFirstFrame) {
    engine::ComponentRegistry registry;
    registry.add<Peer>("Peer");
    testing_support::TestScenes scenes;
    scenes.write("main", R"({"objects": [{"name": "Root", "components": [{"type": "Peer"}],
        "children": [{"name": "a", "components": [{"type": "Peer"}]},
                     {"name": "b", "components": [{"type": "Peer"}]}]}]})");
    engine::World world(scenes.settings(), registry);
    ASSERT_TRUE(world.loadSceneNow("main"));
    world.runFrame(kFrame);
    for (auto* peer : world.findObject("Root")->findInDescendants<Peer>()) {
        EXPECT_EQ(peer->seenAtFirstFrame, "ccc");
    }
}

TEST(LifecycleLookups, DescendantsComeDepthFirstAndSkipInactiveObjects) {
    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world(scenes.settings(), registry);
    auto& root = world.createObject("root");
    auto& a = world.createObject("a", &root);
    auto& a1 = world.createObject("a1", &a);
    auto& b = world.createObject("b", &root);
    auto& hidden = world.createObject("hidden", &root);
    // Labels each Recorder with its object's name, so the order of a search can be compared as a
    // list of names.
    for (auto* o : {&root, &a, &a1, &b, &hidden}) o->add<Recorder>(o->name());
    hidden.setActive(false);
    // Active itself, but under an inactive parent, so the default searches must leave it out too.
    world.createObject("hiddenChild", &hidden).add<Recorder>("hiddenChild");

    auto labels = [](const std::vector<Recorder*>& found) {
        Lines names;
        for (auto* r : found) names.push_back(r->label);
        return names;
    };
    // The component search begins with the object it is called on, and goes down a whole branch
    // before the next sibling: a1 comes before b.
    EXPECT_EQ(labels(root.findInDescendants<Recorder>()), (Lines{"root", "a", "a1", "b"}));
    EXPECT_EQ(labels(root.findInDescendants<Recorder>(true)),
              (Lines{"root", "a", "a1", "b", "hidden", "hiddenChild"}));
    // Unlike the component search, this list leaves out the root itself: three active objects, or
    // five with the inactive ones.
    std::vector<engine::SceneObject*> below = root.descendants();
    EXPECT_EQ(below, (std::vector<engine::SceneObject*>{&a, &a1, &b}));
    EXPECT_EQ(root.descendants(true).size(), 5u);
    // The search upwards also begins with the object itself, so it stops at a1 before reaching a.
    EXPECT_EQ(a1.findInAncestors<Recorder>()->label, "a1");
    EXPECT_EQ(a1.findInAncestors<Meddler>(), nullptr);
    EXPECT_EQ(world.findObject("root/a/a1"), &a1);
    EXPECT_EQ(world.findObject("root/nothing"), nullptr);
}

}  // namespace
