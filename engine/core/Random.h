#pragma once
// The shared random generator. One seed reproduces a run: the draws depend only on the seed and
// on the order of calls, never on the standard library's distributions (which differ between
// implementations).

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) { reseed(seed); }

    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // An integer in [min, max): the maximum is never drawn. Returns min when max <= min.
    int32_t range(int32_t min, int32_t max);
    // A float in [min, max], both ends included (min and max may come in either order).
    float range(float min, float max);
    // A float in [0, 1], both ends included.
    float value();

private:
    uint32_t below(uint32_t bound);

    uint64_t seed_ = 0;
    std::mt19937 engine_;
};

}  // namespace engine
