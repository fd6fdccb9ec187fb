#pragma once
// What a race's replay keeps of the player's progress, and how a replay puts it back: the
// selected horse, the race type, the win counter, the gold and tokens (the reward is counted
// from them) and the selected horse's upgrades, the values the race scene reads.

#include <string>

#include "engine/input/Replay.h"
#include "engine/input/ReplayRecorder.h"

namespace engine {
class World;
}

namespace game {

class PlayerData;

// The scene a race is ridden in.
inline constexpr const char* kRaceScene = "game";

engine::ReplayRecorder::Progress raceProgress(const PlayerData& data);
// Sets the progress of `replay` on `data`; returns what is wrong (a missing value, or one out of
// its range), empty when it fits.
std::string applyRaceProgress(const engine::Replay& replay, PlayerData& data);
// Makes the world's recorder (when it has one) record every race with its progress.
void recordRaces(engine::World& world);

}  // namespace game
