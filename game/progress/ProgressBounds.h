#pragma once
// The ranges that stored progress is brought into when it is loaded: every count is at least 0,
// and the upper bounds lie far beyond what a player earns, so they only ever cut a damaged or
// hand-edited store. Gold and tokens are bounded by the 32-bit limit alone, where rewards
// saturate. The stables sell no step past these bounds.

#include <cstdint>

namespace game {

// Upgrade steps per horse and stat: each costs a token, and a token a whole training race.
// Stamina steps only make a horse tire later, so any number of them gives a race that ends.
inline constexpr int32_t kMaxStaminaUpgradeSteps = 10000;
// Speed steps are bounded by what a race can ride: a jump carries the horse forward by its
// speed, and from about 2,000 steps (speed 415) one can throw it off the course again and again,
// so that the race never ends. At 1,000 steps (speed 215 to 225) every horse finishes both kinds
// of race, against rivals sped up by the most wins.
inline constexpr int32_t kMaxSpeedUpgradeSteps = 1000;
// The win counter scales the gold reward and the rivals' speed.
inline constexpr int32_t kMaxWins = 1000;

}  // namespace game
