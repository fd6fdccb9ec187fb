#pragma once
// How a race's stakes read for a player, before the race and on its end panel: what each place
// pays, the rivals' level (the win counter, which makes the computer horses faster) and how a
// race moves it. Every number comes from the race's own reward rules.

#include <cstdint>
#include <string>

#include "game/race/RaceReward.h"
#include "game/race/RaceType.h"

namespace game {

// A Race of `starters` horses begun with `wins`: "1st 150 · 2nd 105 · 3rd 75 · 4th-8th 0"; a
// training ride: "+1 TOKEN".
std::string stakesText(const RacePurse& purse, RaceType type, int32_t wins, int32_t starters);

// "RIVALS LEVEL 3".
std::string rivalsLevelText(int32_t wins);

// How the race about to start moves the level, true at every level: "a win raises it, a loss
// lowers it by two" (at 1 a loss lowers it to 0, at 0 it leaves it there); a training ride
// leaves it as it is.
std::string rivalsRuleText(RaceType type, int32_t wins);

// The level before and after a race: "RIVALS LEVEL 3 → 4", or "RIVALS LEVEL 0, UNCHANGED".
std::string rivalsChangeText(int32_t before, int32_t after);

// What the reward is for: "GOLD: buy horses in the SHOP", "TOKEN: upgrade a horse in the
// STABLES"; a Race that paid nothing says which places pay.
std::string rewardUseText(const RacePurse& purse, RaceType type, int32_t winsBefore, int32_t paid);

// "NEXT WIN PAYS 200 GOLD", at the win counter `wins` the next race starts with.
std::string nextWinText(const RacePurse& purse, int32_t wins);

}  // namespace game
