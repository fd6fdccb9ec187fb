#pragma once
// The season at a glance: what the player's races and rewarded videos have brought, counted from
// the first race this game version saw. Kept under keys of their own beside the progress keys
// and saved with them.

#include <cstdint>
#include <string>
#include <vector>

#include "game/race/RaceType.h"

namespace engine {
class SettingsStore;
}

namespace game {

class StoredProgress;

// A race has at most one horse per catalogue entry.
inline constexpr int32_t kMaxRacePlace = 8;

struct RaceRecords {
    int32_t racesRun = 0;  // races against the field
    int32_t trainingRides = 0;
    int32_t wins = 0;
    int32_t bestPlace = 0;  // in a race against the field; 0 before the first one
    int32_t raceGold = 0;
    int32_t videoGold = 0;

    void countRace(RaceType type, int32_t place, int32_t gold);
    void countVideoGold(int32_t gold);

    // Every key save() writes, in the order it writes them.
    static std::vector<std::string> keys();
    void load(const StoredProgress& stored);
    void save(engine::SettingsStore& settings) const;
};

}  // namespace game
