#pragma once
// Checks a race scene against what the race needs of it before anyone rides it: the horses in
// catalogue order, enough start points, route points far enough apart for the computer horses,
// checkpoints with trigger volumes, a progress bar per horse, and every wired reference.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
struct StagedScene;
class World;
}  // namespace engine

namespace tools {

// Problems found in a built (not yet living) scene; empty when it will race.
std::vector<std::string> checkRaceScene(const engine::StagedScene& scene);

// Builds the scene `name` of `world`'s build without bringing it to life and checks it. A scene
// that does not even build reports the loader's error.
std::vector<std::string> checkRaceScene(engine::World& world, const std::string& name);

}  // namespace tools
