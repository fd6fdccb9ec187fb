/*
 * Builds the order around the player: rivals are split into those ahead and those behind by the
 * test PlaceCalculate uses, each group is sorted, and the player goes between them. With 8 horses
 * and 3 behind, 4 stand ahead and the player is fifth.
 */
#include "game/race/FinishingOrder.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "game/race/CheckpointsController.h"

namespace game {

std::vector<int32_t> finishingOrder(const CheckpointsController& checkpoints) {
    const size_t n = checkpoints.countOfEndedLaps.size();
    // The maximum marks a horse that has not finished, so it sorts after the finishers; two such
    // horses compare equal here and runsAhead decides.
    std::vector<size_t> finishedAs(n, std::numeric_limits<size_t>::max());
    for (size_t k = 0; k < checkpoints.finishOrder.size(); ++k) {
        const auto id = static_cast<size_t>(checkpoints.finishOrder[k]);
        if (id < n) finishedAs[id] = std::min(finishedAs[id], k);
    }
    auto before = [&](int32_t a, int32_t b) {
        const auto i = static_cast<size_t>(a);
        const auto j = static_cast<size_t>(b);
        if (finishedAs[i] != finishedAs[j]) return finishedAs[i] < finishedAs[j];
        return checkpoints.runsAhead(i, j);
    };
    std::vector<int32_t> ahead;
    std::vector<int32_t> behind;
    for (size_t i = 1; i < n; ++i) {
        (checkpoints.runsAhead(0, i) ? behind : ahead).push_back(static_cast<int32_t>(i));
    }
    // Stable, so full ties stay in race id order.
    std::stable_sort(ahead.begin(), ahead.end(), before);
    std::stable_sort(behind.begin(), behind.end(), before);
    std::vector<int32_t> order = std::move(ahead);
    if (n > 0) order.push_back(0);
    order.insert(order.end(), behind.begin(), behind.end());
    return order;
}

}  // namespace game
