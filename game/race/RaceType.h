#pragma once

#include <cstdint>

namespace game {

// Stored as its integer value; a stored value outside the two loads as Train.
enum class RaceType : int32_t {
    Train = 0,  // the player rides alone and earns one token
    Race = 1,   // the player races the computer horses and earns gold by place
};

}  // namespace game
