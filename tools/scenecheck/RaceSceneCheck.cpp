/*
 * Collects readable problems from a staged race scene instead of stopping at the first one. The
 * scene must hold exactly one race controller, because the other checks start from its references;
 * after that each check appends to the same list, and the order of the calls sets the order of the
 * report. The second entry point builds a scene by name and hands it to the first. Nothing here
 * changes the scene.
 */
#include "tools/scenecheck/RaceSceneCheck.h"

#include <functional>

#include "engine/core/SceneBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointsController.h"
#include "game/race/GameMenuController.h"
#include "game/race/RaceController.h"

namespace tools {

namespace {

// A computer horse moves on to its next route point within this distance.
constexpr float kRoutePointReach = 30.0f;
// Must follow the number of horses in the catalogue; the scene is held to exactly this count.
constexpr size_t kCatalogueSize = 8;

// Searches below each root in turn and joins the results, since a staged scene has a list of roots
// and no single top object. The pointers belong to the scene and are good only as long as it is.
template <class T>
std::vector<T*> everywhere(const engine::StagedScene& scene) {
    std::vector<T*> found;
    for (engine::SceneObject* root : scene.roots) {
        for (T* c : root->findInDescendants<T>(true)) found.push_back(c);
    }
    return found;
}

// A wrong count does not end the check: the entries that are there are still compared, so one run
// shows both a missing horse and a wrong order.
void checkHorses(const game::RaceController& race, std::vector<std::string>& problems) {
    if (race.horses.size() != kCatalogueSize) {
        problems.push_back("the race needs " + std::to_string(kCatalogueSize) +
                           " horses, one per catalogue entry; it has " +
                           std::to_string(race.horses.size()));
    }
    for (size_t i = 0; i < race.horses.size(); ++i) {
        const engine::SceneObject* horse = race.horses[i];
        // The position in the list is the catalogue index, so entry 2 must be the object named
        // horse2. The full path goes into the message to help find a misplaced one.
        const std::string expected = "horse" + std::to_string(i);
        if (!horse) {
            problems.push_back("horse " + std::to_string(i) + " is not set");
        } else if (horse->name() != expected) {
            problems.push_back("horses out of catalogue order: entry " + std::to_string(i) +
                               " is '" + horse->path() + "', not " + expected);
        }
    }
}

void checkStartPoints(const game::RaceController& race, std::vector<std::string>& problems) {
    if (!race.startPointsContainer) {
        problems.push_back("the race has no start points container");
        // Without the container there is nothing to count, so the comparison below would read
        // through null.
        return;
    }
    const size_t points = race.startPointsContainer->object().descendants().size();
    // Spare start points are fine; only a shortage is a problem.
    if (points < race.horses.size()) {
        problems.push_back("too few start points: " + std::to_string(points) + " for " +
                           std::to_string(race.horses.size()) + " horses");
    }
}

// Measures the gap from each point to the next around a closed loop and reports those shorter than
// the reach. The message spells out 30, so it has to be edited together with the constant.
void checkRoute(const game::RaceController& race, std::vector<std::string>& problems) {
    const auto& route = race.RacePoints;
    if (route.empty()) problems.push_back("the computer horses have no route points");
    for (size_t i = 0; i < route.size(); ++i) {
        const engine::Transform* from = route[i];
        // The remainder joins the last point to the first: with 12 points, entry 11 is measured
        // against entry 0.
        const engine::Transform* to = route[(i + 1) % route.size()];
        // A gap with an unset end cannot be measured. A single point would be its own neighbour at
        // distance 0 and be reported as too close, so it is left out.
        if (!from || !to || route.size() < 2) continue;
        const float gap = glm::distance(from->position(), to->position());
        if (gap < kRoutePointReach) {
            problems.push_back("route points '" + from->object().name() + "' and '" +
                               to->object().name() + "' are " + std::to_string(gap) +
                               " apart; a computer horse skips any closer than 30");
        }
    }
}

// Takes the number of horses as an argument because the sliders are matched against the race's
// list, which this controller does not hold.
void checkCheckpoints(const game::CheckpointsController& checkpoints, size_t horses,
                      std::vector<std::string>& problems) {
    const auto gates = checkpoints.object().findInDescendants<game::Checkpoint>();
    if (gates.empty()) problems.push_back("the track has no checkpoint");
    for (const game::Checkpoint* gate : gates) {
        bool trigger = false;
        for (const engine::Collider* c : gate->object().findInDescendants<engine::Collider>(true)) {
            // Comparing the objects' addresses accepts only a collider on the gate itself; a
            // trigger on a child object does not count. One such trigger is enough, whatever other
            // colliders there are.
            trigger |= &c->object() == &gate->object() && c->isTrigger();
        }
        if (!trigger) {
            problems.push_back("checkpoint '" + gate->object().path() +
                               "' has no trigger volume of its own");
        }
    }
    if (checkpoints.progressSliders.size() < horses) {
        problems.push_back(
            "too few progress sliders: " + std::to_string(checkpoints.progressSliders.size()) +
            " for " + std::to_string(horses) + " horses");
    }
    if (!checkpoints.PlaceText || !checkpoints.LapText) {
        problems.push_back("the checkpoints have no place or lap label");
    }
}

void checkWiring(const game::RaceController& race, std::vector<std::string>& problems) {
    // The references have different types; as untyped pointers they fit one table and are only
    // tested for null. A new required reference needs just one more row.
    const std::pair<const void*, const char*> required[] = {
        {race.TimerText, "TimerText"},
        {race.paramVisualizer, "paramVisualizer"},
        {race.playerControl, "playerControl"},
        {race.checkpointsController, "checkpointsController"},
        {race.obstaclesRandomizer, "obstaclesRandomizer"},
    };
    for (const auto& [reference, name] : required) {
        if (!reference)
            problems.push_back(std::string("the race controller's ") + name + " is not set");
    }
    if (!race.object().find<game::GameMenuController>()) {
        problems.push_back("the race controller's object has no GameMenuController");
    }
}

}  // namespace

std::vector<std::string> checkRaceScene(const engine::StagedScene& scene) {
    std::vector<std::string> problems;
    const auto races = everywhere<game::RaceController>(scene);
    if (races.size() != 1) {
        problems.push_back("a race scene has one RaceController; this one has " +
                           std::to_string(races.size()));
        // With none there is nothing to check, and with several it would be unclear which one the
        // findings are about.
        return problems;
    }
    const game::RaceController& race = *races.front();
    checkHorses(race, problems);
    checkStartPoints(race, problems);
    checkRoute(race, problems);
    checkWiring(race, problems);
    // A missing checkpoints controller has already been reported by the wiring check, so it is
    // only skipped here.
    if (race.checkpointsController) {
        checkCheckpoints(*race.checkpointsController, race.horses.size(), problems);
    }
    return problems;
}

// Fails early with a single entry, either for a name the build does not list or with the builder's
// error, so a caller sees those the same way as problems in the scene.
std::vector<std::string> checkRaceScene(engine::World& world, const std::string& name) {
    const auto index = world.build().sceneIndex(name);
    if (!index) return {"scene '" + name + "' is not in the build"};
    engine::SceneBuilder builder(world, name, *index, world.build().sceneFile(name));
    if (!builder.parse() || !builder.build(SIZE_MAX)) return {builder.error()};
    // The staged scene is needed only until the check returns; the problems are strings of their
    // own and point at nothing in it.
    return checkRaceScene(builder.take());
}

}  // namespace tools
