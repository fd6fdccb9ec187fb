#pragma once
// Reads stored progress (and settings) values into their ranges. A value outside its range is
// replaced (a count by the nearest bound, a choice by the value a missing key reads as) and one
// warning names the key, the stored value and the value used.

#include <cstdint>
#include <string>

#include "engine/math/Saturating.h"

namespace engine {
class Log;
class SettingsStore;
}  // namespace engine

namespace game {

class StoredProgress {
public:
    StoredProgress(const engine::SettingsStore& settings, engine::Log& log);

    // A count held in [0, max]; `missing` when there is no such key.
    int32_t count(const std::string& key, int32_t max = engine::kInt32Max,
                  int32_t missing = 0) const;
    // One of 0 to options - 1 (an enumeration); any other value, and a missing key, reads as
    // `missing`.
    int32_t choice(const std::string& key, int32_t options, int32_t missing = 0) const;
    // True only for a stored 1; a value other than 0 or 1 is warned about and reads as false.
    bool flag(const std::string& key) const { return choice(key, 2) == 1; }

private:
    int32_t checked(const std::string& key, int32_t stored, int32_t used) const;

    const engine::SettingsStore& settings_;
    engine::Log& log_;
};

}  // namespace game
