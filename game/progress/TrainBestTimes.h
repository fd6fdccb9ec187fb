#pragma once
// The best time of each horse in Train races, in hundredths of a second as the race screen shows
// them, kept under a key of its own per horse ("trainBestTime" + i) beside the progress. A time
// is kept only when it beats the horse's best; a stored value out of range reads as no best time,
// with a warning, so that a damaged store can neither show nor defend a time nobody rode.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}  // namespace engine

namespace game {

class StoredProgress;

class TrainBestTimes {
public:
    static constexpr int32_t kNone = 0;
    // An hour: no race of the track takes that long.
    static constexpr int32_t kMaxCentiseconds = 360000;

    static std::string key(size_t horse);

    void load(const StoredProgress& stored, size_t horses);
    // Writes the horses that have a best time.
    void save(engine::SettingsStore& settings) const;
    void clear() { centiseconds_.clear(); }

    // kNone when the horse has none.
    int32_t best(int32_t horse) const;
    // Keeps `centiseconds` as the horse's best when it has none or this is faster; true then.
    // A time out of range is never kept.
    bool offer(int32_t horse, int32_t centiseconds);

private:
    std::vector<int32_t> centiseconds_;  // by horse; kNone for none
};

}  // namespace game
