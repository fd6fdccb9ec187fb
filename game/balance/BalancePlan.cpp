/*
 * Treats a race's index as a number with mixed digits, the seed lowest and the horse highest, so
 * that any race can be worked out without a stored list.
 */
#include "game/balance/BalancePlan.h"

#include <utility>

namespace game {

namespace {

constexpr uint64_t kRaceTypes = 2;

}  // namespace

BalancePlan::BalancePlan(std::vector<int32_t> horses, std::vector<int32_t> wins, uint64_t races)
    : horses_(std::move(horses)), wins_(std::move(wins)), races_(races) {}

uint64_t BalancePlan::size() const {
    return horses_.size() * wins_.size() * kRaceTypes * races_;
}

BalanceRow BalancePlan::row(uint64_t index) const {
    BalanceRow row;
    // With horses {0,2}, wins {0,10} and 20 races, index 67 gives seed 8 and leaves 3; that gives
    // Train and leaves 1, which is wins 10 and horse 0.
    row.seed = index % races_ + 1;
    index /= races_;
    row.type = index % kRaceTypes == 0 ? RaceType::Race : RaceType::Train;
    index /= kRaceTypes;
    row.wins = wins_[index % wins_.size()];
    row.horse = horses_[index / wins_.size()];
    return row;
}

}  // namespace game
