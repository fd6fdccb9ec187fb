/*
 * Copies the part of the player's progress that a race depends on into named integers for a
 * recording, and writes such a set back. kValues lists the accepted names and ranges, and the
 * names raceProgress writes must match it, or applyRaceProgress refuses the replay. Applying
 * checks every value and name before the first assignment, so a refused replay leaves the progress
 * untouched.
 */
#include "game/replay/RaceReplays.h"

#include <array>

#include "engine/core/World.h"
#include "game/progress/PlayerData.h"
#include "game/progress/ProgressBounds.h"

namespace game {

namespace {

struct Bounds {
    const char* name;
    int32_t min;
    int32_t max;
};

// The order matters: applyRaceProgress stores the values by row and assigns them by number, so
// moving a row means changing those assignments too. The "type" range admits just the two RaceType
// values, which the cast relies on.
constexpr std::array<Bounds, 7> kValues{{{"horse", 0, 1000},
                                         {"type", 0, 1},
                                         {"wins", 0, kMaxWins},
                                         {"gold", 0, INT32_MAX},
                                         {"tokens", 0, INT32_MAX},
                                         {"stamina", 0, kMaxStaminaUpgradeSteps},
                                         {"speed", 0, kMaxSpeedUpgradeSteps}}};

}  // namespace

engine::ReplayRecorder::Progress raceProgress(const PlayerData& data) {
    const auto s = static_cast<size_t>(data.selectedHorseId);
    // An id without a horse is still recorded, but with 0 for both upgrades instead of reading
    // outside the list.
    const bool known = data.selectedHorseId >= 0 && s < data.Horses.size();
    return {{"horse", data.selectedHorseId},
            {"type", static_cast<int32_t>(data.raceType)},
            {"wins", data.countWins},
            {"gold", data.gold},
            {"tokens", data.upperToken},
            {"stamina", known ? data.Horses[s].staminaUpgrade : 0},
            {"speed", known ? data.Horses[s].speedUpgrade : 0}};
}

std::string applyRaceProgress(const engine::Replay& replay, PlayerData& data) {
    std::array<int32_t, kValues.size()> values{};
    for (size_t i = 0; i < kValues.size(); ++i) {
        const Bounds& bounds = kValues[i];
        const std::optional<int32_t> value = replay.value(bounds.name);
        if (!value) return "the progress value \"" + std::string(bounds.name) + "\" is missing";
        // The horse limit comes from the actual list: five horses allow 0 to 4, and an empty list
        // gives -1, which refuses every id and keeps the later indexing in range.
        const int32_t max = i == 0 ? static_cast<int32_t>(data.Horses.size()) - 1 : bounds.max;
        if (*value < bounds.min || *value > max) {
            return "the progress value \"" + std::string(bounds.name) + "\" is " +
                   std::to_string(*value) + ", not " + std::to_string(bounds.min) + " to " +
                   std::to_string(max);
        }
        values[i] = *value;
    }
    for (const auto& [key, value] : replay.progress) {
        bool known = false;
        for (const Bounds& bounds : kValues) known = known || key == bounds.name;
        if (!known) return "the progress value \"" + key + "\" is not one this game reads";
    }
    data.selectedHorseId = values[0];
    data.raceType = static_cast<RaceType>(values[1]);
    data.countWins = values[2];
    data.gold = values[3];
    data.upperToken = values[4];
    Horse& horse = data.Horses[static_cast<size_t>(values[0])];
    horse.staminaUpgrade = values[5];
    horse.speedUpgrade = values[6];
    return {};
}

void recordRaces(engine::World& world) {
    if (auto* recorder = world.service<engine::ReplayRecorder>()) {
        // The progress is read when the recorder calls this function, not when it is registered;
        // without player data the result is empty.
        recorder->watch(kRaceScene, [] {
            return PlayerData::instance ? raceProgress(*PlayerData::instance)
                                        : engine::ReplayRecorder::Progress{};
        });
    }
}

}  // namespace game
