// Switching scenes: by name and build index at the end of the frame, spread over frames with a
// progress that follows the work, objects kept across loads, and single instances.

#include <gtest/gtest.h>

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "tests/support/MomentJournal.h"
#include "tests/support/TestScenes.h"

namespace {

using testing_support::MomentJournal;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

// Moves a World from scene to scene one fixed frame at a time and checks the active scene, the
// surviving objects and the moments that Recorders wrote to the journal. The fixture writes the
// scenes boot, menu and big, then builds the world over them. A scene is loaded at once with
// loadSceneNow, queued for the end of the frame with loadScene, or spread over frames with
// loadSceneAsync, whose handle reports progress. Keeper's instance is static and thus shared
// between worlds, so a test must not leave a world running behind it.
constexpr float kFrame = 1.0f / 60.0f;

class Keeper : public engine::Component {
public:
    static engine::SingleInstance<Keeper> instance;
    int value = 0;
    static void describe(engine::Fields<Keeper>& f) { f.field("value", &Keeper::value); }

protected:
    // The first Keeper to claim holds the instance, and its object stays when scenes change. A
    // later one loses the claim and its object is destroyed.
    void onCreated() override { instance.claim(*this); }
};
engine::SingleInstance<Keeper> Keeper::instance;

// Builds a scene of bare objects named o0, o1 and so on, with a comma before each entry but the
// first. For 200 the last is o199, the name the async test looks for.
std::string manyObjects(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        // The std::string around the raw text is needed, because two character pointers cannot be
        // added.
        text += (i ? "," : "") + std::string(R"({"name": "o)") + std::to_string(i) + R"("})";
    }
    return text + "]}";
}

class SceneSwitch : public testing::Test {
protected:
    // Keep the order of the writes: tests count on boot having build index 0 and menu having 1.
    SceneSwitch() {
        registry.add<Recorder>("Recorder").add<Keeper>("Keeper");
        scenes.write("boot", R"({"objects": [
            {"name": "Data", "components": [{"type": "Keeper", "fields": {"value": 1}},
                                            {"type": "Recorder", "fields": {"label": "data"}}]},
            {"name": "Local", "components": [{"type": "Recorder", "fields": {"label": "local"}}]}]})");
        scenes.write("menu", R"({"objects": [{"name": "Menu",
            "components": [{"type": "Recorder", "fields": {"label": "menu"}}]}]})");
        scenes.write("big", manyObjects(200));
        worldOwner = std::make_unique<engine::World>(scenes.settings(), registry);
        world().provide(journal);
    }
    // Runs while the members still exist, so objects that report their end can still reach the
    // journal.
    ~SceneSwitch() override { world().quit(); }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    MomentJournal journal;
    engine::World& world() { return *worldOwner; }
    std::unique_ptr<engine::World> worldOwner;
};

TEST_F(SceneSwitch, ARequestedLoadHappensAtTheEndOfTheFrame) {
    ASSERT_TRUE(world().loadSceneNow(0));
    // Lets boot live through one frame. The take() that follows drops those moments, so the list
    // below starts with the frame of the switch.
    world().runFrame(kFrame);
    journal.take();
    world().loadScene("menu");
    // The request alone changes nothing; boot stays active until the frame has run.
    EXPECT_EQ(world().activeScene()->name(), "boot");
    world().runFrame(kFrame);
    EXPECT_EQ(world().activeScene()->name(), "menu");
    EXPECT_EQ(world().activeScene()->buildIndex(), 1);
    // The local object ends with its scene, the kept one stays; the menu comes to life.
    EXPECT_EQ(journal.take(), (Lines{"data:frame", "local:frame", "local:disabled",
                                     "local:destroyed", "menu:created", "menu:enabled"}));
    EXPECT_NE(world().findObject("Data"), nullptr);
    EXPECT_EQ(world().findObject("Local"), nullptr);

    world().loadScene(0);
    world().runFrame(kFrame);
    EXPECT_EQ(world().activeScene()->name(), "boot");
}

TEST_F(SceneSwitch, ALaterCopyOfASingleInstanceDestroysItsOwnObject) {
    ASSERT_TRUE(world().loadSceneNow("boot"));
    Keeper* first = Keeper::instance.get();
    ASSERT_NE(first, nullptr);
    // Differs from the 1 in the file, so a copy taking over would be noticed.
    first->value = 42;
    journal.take();
    world().loadScene("boot");  // the first scene again, with another copy
    world().runFrame(kFrame);
    // The load happens at the end of the first frame. The second gives a copy that wrongly
    // survived the chance to show itself in the journal.
    world().runFrame(kFrame);
    EXPECT_EQ(Keeper::instance.get(), first);
    EXPECT_EQ(first->value, 42);
    // Only one "Data" object is left: the copy (and its recorder) never came to life.
    int dataObjects = 0;
    world().forEachRoot([&](engine::SceneObject& root) { dataObjects += root.name() == "Data"; });
    EXPECT_EQ(dataObjects, 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "data:created"), 0);
}

// The fixture's own world has loaded nothing here, so the instance can come only from the inner
// one. That world ends by its destructor alone, without quit().
TEST_F(SceneSwitch, TheInstanceIsEmptyOnceItsWorldIsGone) {
    {
        engine::World other(scenes.settings(), registry);
        ASSERT_TRUE(other.loadSceneNow("boot"));
        EXPECT_TRUE(Keeper::instance);
    }
    EXPECT_FALSE(Keeper::instance);
}

TEST_F(SceneSwitch, AnAsyncLoadReportsProgressThatFollowsTheObjectsBuilt) {
    ASSERT_TRUE(world().loadSceneNow("menu"));
    // With 200 objects this makes four batches.
    world().setSceneObjectsPerFrame(50);
    auto load = world().loadSceneAsync("big");
    std::vector<float> progress{load->progress()};
    // The limit of 20 entries ends the loop even if the load never finishes.
    while (!load->isDone() && progress.size() < 20) {
        world().runFrame(kFrame);
        progress.push_back(load->progress());
        if (!load->isDone()) {
            EXPECT_EQ(world().activeScene()->name(), "menu");
        }
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(world().activeScene()->name(), "big");
    EXPECT_NE(world().findObject("o199"), nullptr);
    // Parse, four batches of 50 objects (the last one activates): 0, then five rising steps.
    ASSERT_EQ(progress.size(), 6u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    // Entry 3 follows the parse and two batches, so 100 of 200 objects are built, a share of 0.5.
    // That gives (0.2 + 0.4) * 0.99 = 0.594; the factor 0.99 keeps progress below 1 until
    // activation.
    EXPECT_NEAR(progress[3], (0.2f + 0.8f * 0.5f) * 0.99f, 1e-5f);
}

TEST_F(SceneSwitch, AnAsyncLoadCanBeHeldBeforeActivation) {
    ASSERT_TRUE(world().loadSceneNow("boot"));
    auto load = world().loadSceneAsync("menu");
    load->setAllowActivation(false);
    // Far more frames than a scene of one object needs, so what still holds it back is the missing
    // permission.
    for (int i = 0; i < 10; ++i) world().runFrame(kFrame);
    EXPECT_FALSE(load->isDone());
    EXPECT_LT(load->progress(), 1.0f);
    EXPECT_GT(load->progress(), 0.9f);
    EXPECT_EQ(world().activeScene()->name(), "boot");
    load->setAllowActivation(true);
    world().runFrame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world().activeScene()->name(), "menu");
}

// loadScene gives no result to test, so a bad name or index is seen in the log and in the scene
// staying the same.
TEST_F(SceneSwitch, UnknownScenesAndBrokenAsyncLoadsAreErrorsThatChangeNothing) {
    ASSERT_TRUE(world().loadSceneNow("menu"));
    engine::LogCapture capture(world().log());
    world().loadScene("missing");
    world().loadScene(17);
    world().runFrame(kFrame);
    EXPECT_EQ(world().activeScene()->name(), "menu");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "'missing' is not in the build"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "build index 17"));

    scenes.write("broken", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // Made after "broken" was written, so this world starts with that scene among its settings.
    engine::World again(scenes.settings(), registry);
    ASSERT_TRUE(again.loadSceneNow("menu"));
    engine::LogCapture againCapture(again.log());
    auto load = again.loadSceneAsync("broken");
    for (int i = 0; i < 5; ++i) again.runFrame(kFrame);
    EXPECT_TRUE(load->failed());
    // A failed load does not count as done. Code that waits for a load has to look at failed() as
    // well.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(again.activeScene()->name(), "menu");
    EXPECT_TRUE(againCapture.contains(engine::LogLevel::Error, "unknown component type 'Nope'"));
}

}  // namespace
