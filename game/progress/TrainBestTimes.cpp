/*
 * Keeps one best time per horse in a vector indexed by horse: load fills it from stored progress,
 * offer improves it and save writes it out. Zero means no time throughout, so save passes over
 * such entries. A time taken by offer reaches the settings only at the next save.
 */
#include "game/progress/TrainBestTimes.h"

#include "engine/store/SettingsStore.h"
#include "game/progress/StoredProgress.h"

namespace game {

std::string TrainBestTimes::key(size_t horse) {
    return "trainBestTime" + std::to_string(horse);
}

void TrainBestTimes::load(const StoredProgress& stored, size_t horses) {
    centiseconds_.assign(horses, kNone);
    // Read as a choice, not a count: a value past the bound is no best time, not the bound.
    for (size_t i = 0; i < horses; ++i) {
        centiseconds_[i] = stored.choice(key(i), kMaxCentiseconds + 1, kNone);
    }
}

void TrainBestTimes::save(engine::SettingsStore& settings) const {
    for (size_t i = 0; i < centiseconds_.size(); ++i) {
        if (centiseconds_[i] != kNone) settings.set(key(i), centiseconds_[i]);
    }
}

int32_t TrainBestTimes::best(int32_t horse) const {
    const auto i = static_cast<size_t>(horse);
    return horse >= 0 && i < centiseconds_.size() ? centiseconds_[i] : kNone;
}

bool TrainBestTimes::offer(int32_t horse, int32_t centiseconds) {
    // The limit of 1000 also bounds the resize below, to at most 1001 entries.
    if (horse < 0 || horse > 1000 || centiseconds <= 0 || centiseconds > kMaxCentiseconds) {
        return false;
    }
    const auto i = static_cast<size_t>(horse);
    if (i >= centiseconds_.size()) centiseconds_.resize(i + 1, kNone);
    const int32_t current = centiseconds_[i];
    // An equal time does not count as better: with a best of 4500, 4500 is refused and 4499
    // replaces it.
    if (current != kNone && centiseconds >= current) return false;
    centiseconds_[i] = centiseconds;
    return true;
}

}  // namespace game
