// Controller description files that cannot be used: each is refused with one error that names
// the file and the problem, and the controller then stays still and quiet.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/engine/anim/MiniHorse.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives an AnimationController descriptions and paths it cannot use, then checks the logged error
// and the controller's state. Each BrokenCase holds the text of one description, mostly put
// together by describe(), and a piece of the message it must cause. The parameterised test writes
// that text to a temporary assets folder, which the animation system reads from. The last test
// covers paths that lead to no description, and a world that has no animation system.
struct BrokenCase {
    const char* name;
    std::string text;  // built from the helpers below, so owned
    // Looked for anywhere in the message, so the wording around it may change without breaking the
    // case.
    const char* messageHas;
};

// googletest finds this by argument type, so it has to stay in the namespace of BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// A valid description with one piece replaced, so each case breaks one rule.
std::string describe(const std::string& parameters, const std::string& states,
                     const std::string& transitions = "[]") {
    // The clip list is fixed to Idle0 and Gallop, so a state that names any other clip, such as
    // Jump, breaks the rule on listed clips.
    return R"({"parameters": )" + parameters + R"(, "clips": ["Idle0", "Gallop"], "states": )" +
           states + R"(, "transitions": )" + transitions + "}";
}

// Several cases lean on Speed being a float: a "trigger" test on it is of the wrong kind, and
// "Sped" matches nothing.
const std::string kParameters = R"([{"name": "Speed", "kind": "float"}])";
// Stand is the only state here, so a transition to Run has no target.
const std::string kStates = R"([{"name": "Stand", "clip": "Idle0"}])";

class BrokenDescriptions : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDescriptions, AreRefusedWithOneErrorAndLeaveTheControllerStill) {
    testing_support::TempFolder assets("hr-anim");
    std::filesystem::create_directories(assets / "anim");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the controller reads it.
    std::ofstream(assets / "anim/broken.controller.json") << GetParam().text;

    engine::ComponentRegistry registry;
    engine::World world(engine::BuildSettings{{"test"}, {}, true, "com.tessaly.test", {}, {}},
                        registry);
    engine::AnimationSystem system(world, assets.path());
    // Starts before the controller is added, so that errors logged while it loads are caught.
    engine::LogCapture capture(world.log());
    engine::SceneObject& horse = world.createObject("Horse");
    horse.add<engine::ModelClips>(testing_support::miniHorseClips());
    auto& controller = horse.add<engine::AnimationController>("anim/broken.controller.json");
    // Setting a parameter and running a frame are part of the check: a refused controller must
    // take both without logging a second error.
    controller.setFloat("Speed", 1.0f);
    world.runFrame(0.1f);

    // Exactly one line of any level. ASSERT also guards the read of the first line below.
    ASSERT_EQ(capture.lines().size(), 1u);
    const auto& line = capture.lines()[0];
    EXPECT_EQ(line.level, engine::LogLevel::Error);
    EXPECT_NE(line.text.find("broken.controller.json"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().messageHas), std::string::npos) << line.text;
    EXPECT_EQ(controller.currentState(), "");
    EXPECT_TRUE(controller.clips().empty());
}

// Each row breaks one rule. MisspeltKey has "stats" beside an empty "states", and the unknown
// field is what gets reported. BlendPointsOutOfOrder puts 4 before 1, where the points have to
// rise. ClipAndBlend gives a state both sources of motion, and only one is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDescriptions,
    testing::Values(
        BrokenCase{"NotJson", "{", "not valid JSON"},
        BrokenCase{"MisspeltKey", R"({"states": [], "stats": []})", "unknown field"},
        BrokenCase{"NoStates", describe(kParameters, "[]"), "no states"},
        BrokenCase{"UnknownKind", describe(R"([{"name": "Speed", "kind": "double"}])", kStates),
                   "kind 'double'"},
        BrokenCase{"ClipNotListed", describe(kParameters, R"([{"name": "Run", "clip": "Jump"}])"),
                   "clip 'Jump', which is not in \"clips\""},
        BrokenCase{"ClipAndBlend",
                   describe(kParameters, R"([{"name": "Run", "clip": "Idle0", "blend":
                       {"parameter": "Speed", "points": [{"at": 0, "clip": "Gallop"}]}}])"),
                   "either a \"clip\" or a \"blend\""},
        BrokenCase{"BlendPointsOutOfOrder",
                   describe(kParameters, R"([{"name": "Run", "blend": {"parameter": "Speed",
                       "points": [{"at": 4, "clip": "Gallop"}, {"at": 1, "clip": "Idle0"}]}}])"),
                   "rise strictly"},
        BrokenCase{"UnknownState", describe(kParameters, kStates, R"([{"from": ["*"], "to": "Run",
                       "when": [{"test": "clipEnded"}]}])"),
                   "state 'Run'"},
        BrokenCase{"UnknownParameter",
                   describe(kParameters, kStates, R"([{"from": ["*"], "to": "Stand",
                       "when": [{"parameter": "Sped", "test": "above"}]}])"),
                   "parameter 'Sped', which is not listed"},
        BrokenCase{"TestOfTheWrongKind",
                   describe(kParameters, kStates, R"([{"from": ["*"], "to": "Stand",
                       "when": [{"parameter": "Speed", "test": "trigger"}]}])"),
                   "tests 'trigger' on 'Speed', a float parameter"},
        BrokenCase{"UnknownTest", describe(kParameters, kStates, R"([{"from": ["*"], "to": "Stand",
                       "when": [{"parameter": "Speed", "test": "bigger"}]}])"),
                   "unknown test 'bigger'"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ControllerPaths, OutsideTheAssetsOrWithoutASystemAreErrors) {
    struct Case {
        const char* path;
        const char* messageHas;
    };
    // Four ways for a path to fail: it leaves the assets folder, it is absolute, it names a file
    // that does not exist, or it is empty.
    const Case cases[] = {{"../horse.controller.json", "climbs"},
                          {"/etc/hosts", "absolute"},
                          {"anim/nowhere.controller.json", "cannot read"},
                          {"", "empty asset path"}};
    testing_support::AnimWorld setup;
    for (const Case& c : cases) {
        // A new capture for each row, so that an error from an earlier path cannot satisfy a later
        // one.
        engine::LogCapture capture(setup.world.log());
        // No frame is run before the check: the error has to be logged while the component is
        // being added.
        auto& controller =
            setup.world.createObject("Horse").add<engine::AnimationController>(c.path);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.messageHas)) << c.path;
        EXPECT_EQ(controller.currentState(), "") << c.path;
    }

    engine::ComponentRegistry registry;
    // This world never gets an AnimationSystem. The path itself is well formed, so the error has
    // to be about the system and not about the path.
    engine::World bare(engine::BuildSettings{{"test"}, {}, true, "com.tessaly.test", {}, {}},
                       registry);
    engine::LogCapture capture(bare.log());
    bare.createObject("Horse").add<engine::AnimationController>("anim/horse.controller.json");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no animation system"));
}

}  // namespace
