#pragma once
// The races of one balancing run, in the order they are ridden and written: by horse, then win
// counter, then race type (race before train), then seed 1 to N. A race is made from its index
// when it is wanted, so that the largest plan the command accepts (1.6 billion races) takes no
// more memory than the smallest.

#include <cstdint>
#include <vector>

#include "game/balance/BalanceRows.h"

namespace game {

class BalancePlan {
public:
    BalancePlan(std::vector<int32_t> horses, std::vector<int32_t> wins, uint64_t races);

    uint64_t size() const;
    // The race at `index` (below size()), its result fields still empty.
    BalanceRow row(uint64_t index) const;

private:
    std::vector<int32_t> horses_;
    std::vector<int32_t> wins_;
    uint64_t races_;
};

}  // namespace game
