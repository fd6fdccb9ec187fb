#include "engine/core/Random.h"

namespace engine {

namespace {
// 2^24 + 1 evenly spaced values, so 0 and 1 are both reachable and every step is exact in a float.
constexpr uint32_t kUnitSteps = 1u << 24;
}  // namespace

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

uint32_t Random::below(uint32_t bound) {
    // Rejection sampling keeps every value equally likely (no modulo bias).
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t draw;
    do {
        draw = static_cast<uint32_t>(engine_());
    } while (draw >= limit);
    return draw % bound;
}

int32_t Random::range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(below(span)));
}

float Random::value() {
    return static_cast<float>(below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

float Random::range(float min, float max) {
    const float t = value();
    if (t >= 1.0f) return max;  // exact ends, whatever the rounding of the blend
    return min + (max - min) * t;
}

}  // namespace engine
