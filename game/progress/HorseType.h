#pragma once

#include <cstdint>

namespace game {

// One value per catalogue entry; the value is the catalogue index, the number in the stored
// keys and the index of the horse's model in the race and menu scenes.
enum class HorseType : int32_t {
    horse0 = 0,
    horse1 = 1,
    horse2 = 2,
    horse3 = 3,
    horse4 = 4,
    horse5 = 5,
    horse6 = 6,
    horse7 = 7,
};

}  // namespace game
