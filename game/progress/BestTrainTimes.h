#pragma once
// Where the time trial keeps the best Train time of each horse: "bestTime" + catalogue index,
// in whole milliseconds, 0 or missing while the horse has none. Read only through here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class StoredProgress;

// A day: far beyond any ride of a few laps, so it only cuts a damaged store.
inline constexpr int32_t kMaxBestTrainMilliseconds = 24 * 60 * 60 * 1000;

std::string bestTrainTimeKey(size_t horse);
// In seconds; none while the horse has no best time.
std::optional<float> bestTrainSeconds(const StoredProgress& stored, size_t horse);

}  // namespace game
