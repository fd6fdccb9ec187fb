// The race scene checker: the real race scene passes; a scene that breaks what the race needs
// is refused with the reason.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/app/Platform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"
#include "tests/support/TempFolder.h"
#include "tools/scenecheck/RaceSceneCheck.h"

namespace {

using Json = nlohmann::json;

// Runs the race scene checker on the real scene and on copies with one thing broken each. The
// fixture parses the scene, and check applies a change to a copy, writes it to a temporary folder,
// builds a world and platform on it and returns the problems found. Each Breakage pairs a change
// with text that must appear among those problems. The lookups named and componentOf return
// references into the JSON, so changes edit the copy in place, and they throw if the entry is
// gone, so a renamed object cannot turn a change into a no-op.
Json& named(Json& list, const std::string& name) {
    for (Json& entry : list) {
        if (entry.value("name", "") == name) return entry;
    }
    throw std::runtime_error("no " + name);
}

// An object without a component list ends in the throw as well: indexing a missing key adds a
// null, and a loop over null runs zero times.
Json& componentOf(Json& object, const std::string& type) {
    for (Json& c : object["components"]) {
        if (c["type"] == type) return c;
    }
    throw std::runtime_error("no " + type);
}

// GoogleTest builds a new fixture for each test, so each case parses the scene afresh and has its
// own temporary folder.
class RaceSceneCheck : public testing::Test {
protected:
    RaceSceneCheck() {
        engine::Platform::registerComponents(registry);
        game::registerGameComponents(registry);
        auto loaded = engine::loadBuildSettings(std::filesystem::path(HR_SCENE_DIR) / "build.json");
        settings = *loaded.settings;
        std::ifstream in(settings.sceneFile("game"));
        scene = Json::parse(in);
    }

    // Checks the race scene after `change`, written into a scene folder of its own.
    std::vector<std::string> check(const std::function<void(Json&)>& change) {
        // The change works on a copy, which leaves the parsed scene as it was for another call.
        Json variant = scene;
        change(variant);
        engine::BuildSettings build = settings;
        build.sceneFolder = folder.path();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the world and the checker are set up. A named stream could still hold
        // unwritten text by then.
        std::ofstream(build.sceneFile("game")) << variant.dump();
        engine::World world(build, registry);
        world.log().setThreshold(engine::LogLevel::Off);
        engine::PlatformOptions options;
        options.assetsFolder = HR_ASSET_DIR;
        // Not named again, but as a local it lives through the check, and being declared after the
        // world it is destroyed before it.
        engine::Platform platform(world, options);
        return tools::checkRaceScene(world, "game");
    }

    engine::ComponentRegistry registry;
    engine::BuildSettings settings;
    Json scene;
    testing_support::TempFolder folder{"hr-scene-check"};
};

TEST_F(RaceSceneCheck, TheRaceScenePasses) {
    const auto problems = check([](Json&) {});
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The problem is a piece of the expected message, not the whole of it.
struct Breakage {
    const char* name;
    std::function<void(Json&)> change;
    const char* problem;
};

// GoogleTest finds this by overload lookup and uses it to show the parameter. Without it, a
// failure would print the struct as raw bytes.
void PrintTo(const Breakage& b, std::ostream* out) {
    *out << b.name;
}

class BrokenRaceScenes : public RaceSceneCheck, public testing::WithParamInterface<Breakage> {};

TEST_P(BrokenRaceScenes, AreRefused) {
    const auto problems = check(GetParam().change);
    // Joins the messages before searching, because one change may cause several problems and their
    // order does not matter.
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(GetParam().problem), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRaceScenes,
    testing::Values(
        Breakage{"TooFewStartPoints",
                 [](Json& s) {
                     // Dropping the last two has to leave six, as the expected message says, so
                     // this case depends on the scene having eight start points.
                     auto& points = named(s["objects"], "StartPoints")["children"];
                     points.erase(points.end() - 2, points.end());
                 },
                 "too few start points: 6 for 8 horses"},
        Breakage{"HorsesOutOfOrder",
                 [](Json& s) {
                     auto& horses = componentOf(named(s["objects"], "Race"),
                                                "RaceController")["fields"]["horses"];
                     // Entries count from 0, so swapping 2 and 3 makes entry 2 the first one out
                     // of order.
                     std::swap(horses[2], horses[3]);
                 },
                 "horses out of catalogue order: entry 2"},
        Breakage{"NoCheckpoint",
                 [](Json& s) { named(s["objects"], "Checkpoints")["children"] = Json::array(); },
                 "the track has no checkpoint"},
        Breakage{"CheckpointWithoutTrigger",
                 [](Json& s) {
                     auto& gate = named(s["objects"], "Checkpoints")["children"][0];
                     // Takes away the first component, so the case relies on the trigger volume
                     // being listed first on the checkpoint.
                     gate["components"].erase(gate["components"].begin());
                 },
                 "has no trigger volume of its own"},
        Breakage{"TooFewSliders",
                 [](Json& s) {
                     auto& sliders =
                         componentOf(named(s["objects"], "Checkpoints"),
                                     "CheckpointsController")["fields"]["progressSliders"];
                     // Keeps the first four sliders however many there are. The list needs at
                     // least four entries for begin() + 4 to be valid.
                     sliders.erase(sliders.begin() + 4, sliders.end());
                 },
                 "too few progress sliders: 4 for 8 horses"},
        Breakage{"RoutePointsTooClose",
                 [](Json& s) {
                     auto& route = named(s["objects"], "RacePoints")["children"];
                     route[1]["position"] = route[0]["position"];
                     // Puts the second point exactly 10 from the first along the third axis, well
                     // under the limit of 30 in the message.
                     route[1]["position"][2] = route[0]["position"][2].get<double>() + 10.0;
                 },
                 "a computer horse skips any closer than 30"},
        Breakage{"DanglingReference",
                 [](Json& s) {
                     componentOf(named(s["objects"], "Race"),
                                 "RaceController")["fields"]["TimerText"] = "Canvas/Nowhere";
                 },
                 "no object at 'Canvas/Nowhere'"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
