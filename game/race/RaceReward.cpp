/*
 * Works out a finished race's gold and the next win counter purely from the arguments, clamping at
 * the 32-bit limit instead of overflowing.
 */
#include "game/race/RaceReward.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Saturating.h"

namespace game {

int32_t raceReward(const RacePurse& purse, int32_t wins, int32_t place) {
    // With a purse of 50 and 2 wins the base is 150, so a 0.7 share pays 105.
    const int32_t base =
        engine::saturatingMultiply(purse.rewardAmaunt, engine::saturatingAdd(wins, 1));
    const float koef = place >= 0 && static_cast<size_t>(place) < purse.rewardKoefs.size()
                           ? purse.rewardKoefs[static_cast<size_t>(place)]
                           : 0.0f;
    return engine::saturatingToInt32(std::ceil(koef * static_cast<float>(base)));
}

int32_t winsAfterRace(int32_t wins, int32_t place) {
    return place == 1 ? engine::saturatingAdd(wins, 1)
                      : std::max(engine::saturatingAdd(wins, -2), 0);
}

}  // namespace game
