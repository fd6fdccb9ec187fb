#pragma once
// The ranges that stored progress is brought into when it is loaded: every count is at least 0,
// and the upper bounds lie far beyond what a player earns, so they only ever cut a damaged or
// hand-edited store. Gold and tokens are bounded by the 32-bit limit alone, where rewards
// saturate.

#include <cstdint>

namespace game {

// Upgrade steps per horse and stat: each costs a token, and a token a whole training race.
inline constexpr int32_t kMaxUpgradeSteps = 10000;
// The win counter scales the gold reward and the rivals' speed.
inline constexpr int32_t kMaxWins = 1000;

}  // namespace game
