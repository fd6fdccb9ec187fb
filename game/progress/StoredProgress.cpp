/*
 * Looks up a key, answers with the caller's fallback when it is absent, and otherwise corrects the
 * stored integer. Both readers pass the stored and the corrected value through one function, which
 * logs a difference. The store is only read, so a bad value warns again at the next read.
 */
#include "game/progress/StoredProgress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace game {

StoredProgress::StoredProgress(const engine::SettingsStore& settings, engine::Log& log)
    : settings_(settings), log_(log) {}

int32_t StoredProgress::count(const std::string& key, int32_t max, int32_t missing) const {
    if (!settings_.has(key)) return missing;
    const int32_t stored = settings_.get(key);
    // With max 1000, a stored 1200 gives 1000 and -5 gives 0; std::clamp needs max to be at least
    // 0.
    return checked(key, stored, std::clamp(stored, 0, max));
}

int32_t StoredProgress::choice(const std::string& key, int32_t options, int32_t missing) const {
    if (!settings_.has(key)) return missing;
    const int32_t stored = settings_.get(key);
    return checked(key, stored, stored >= 0 && stored < options ? stored : missing);
}

int32_t StoredProgress::checked(const std::string& key, int32_t stored, int32_t used) const {
    if (used != stored) {
        log_.warning("stored \"" + key + "\" = " + std::to_string(stored) + " is out of range; " +
                     std::to_string(used) + " is used");
    }
    return used;
}

}  // namespace game
