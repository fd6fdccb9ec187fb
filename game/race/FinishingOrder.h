#pragma once
// The order of the field at the end of a race, from the checkpoints' tables: the horses that
// completed the last lap in the order they did, then the others by their progress, as the
// place is computed. The player stands at exactly the place the race paid for: the rivals it is
// not ahead of come first, whatever the order among them.

#include <cstdint>
#include <vector>

namespace game {

class CheckpointsController;

// Race ids, the winner first; every horse of the race once.
std::vector<int32_t> finishingOrder(const CheckpointsController& checkpoints);

}  // namespace game
