#pragma once
// What a race pays and how it moves the win counter. The race end pays by these, and the
// before-race screen and the end panel show the stakes from them, so that what a player is shown
// is what the race pays.

#include <cstdint>
#include <vector>

#include "game/race/RaceType.h"

namespace game {

// The race's designed purse: the gold a win counter step is worth, and the share of it each
// place earns (indexed by place, 1 = first; index 0 is never used).
struct RacePurse {
    int32_t rewardAmaunt = 50;
    std::vector<float> rewardKoefs{1, 1, 0.7f, 0.5f, 0, 0, 0, 0, 0};
};

// A training ride earns this many upgrade tokens, whatever the win counter.
inline constexpr int32_t kTrainRewardTokens = 1;

// Gold for `place` in a Race begun with `wins`: rewardAmaunt x (wins + 1) x the place's share,
// the product in single precision and rounded up; 0 for a place without a share. Saturates at
// the 32-bit limit instead of wrapping.
int32_t raceReward(const RacePurse& purse, int32_t wins, int32_t place);

// The win counter after a Race finished in `place`: one more for a win, two fewer for any other
// place, never below 0.
int32_t winsAfterRace(int32_t wins, int32_t place);

}  // namespace game
