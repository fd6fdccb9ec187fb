#pragma once
// Who rides in the race, by race id: the horse's name from the catalogue and the colour of its
// jockey's silk, for the race screen's panels.

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class RaceController;
class SilkColors;

struct Starter {
    const engine::SceneObject* horse = nullptr;
    std::string name;
    engine::Color silk{1.0f};
};

// Index = race id: the player's horse first, then the computer horses. Without `silks` every
// silk is white.
std::vector<Starter> raceStarters(const RaceController& race, const SilkColors* silks);

}  // namespace game
