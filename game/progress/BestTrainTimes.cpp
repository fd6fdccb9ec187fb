#include "game/progress/BestTrainTimes.h"

#include "game/progress/StoredProgress.h"

namespace game {

std::string bestTrainTimeKey(size_t horse) {
    return "bestTime" + std::to_string(horse);
}

std::optional<float> bestTrainSeconds(const StoredProgress& stored, size_t horse) {
    // Out of its range a time is no time: cut to the bound it would be a wrong best.
    const int32_t milliseconds =
        stored.choice(bestTrainTimeKey(horse), kMaxBestTrainMilliseconds + 1);
    if (milliseconds == 0) return std::nullopt;
    return static_cast<float>(milliseconds) / 1000.0f;
}

}  // namespace game
