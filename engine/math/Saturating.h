#pragma once
// Saturating 32-bit integer arithmetic: a result beyond the int32_t range is held at the nearest
// limit instead of wrapping around (signed overflow is undefined behaviour in C++).

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// A 64-bit value held in the int32_t range.
constexpr int32_t saturatingToInt32(int64_t value) {
    if (value > kInt32Max) return kInt32Max;
    if (value < kInt32Min) return kInt32Min;
    return static_cast<int32_t>(value);
}

// A float truncated toward zero like a cast, held in the int32_t range; NaN gives 0.
inline int32_t saturatingToInt32(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is the first float above the range; -2^31 itself converts exactly.
    if (value >= 2147483648.0f) return kInt32Max;
    if (value <= -2147483648.0f) return kInt32Min;
    return static_cast<int32_t>(value);
}

constexpr int32_t saturatingAdd(int32_t a, int32_t b) {
    return saturatingToInt32(int64_t{a} + int64_t{b});
}

constexpr int32_t saturatingMultiply(int32_t a, int32_t b) {
    return saturatingToInt32(int64_t{a} * int64_t{b});
}

}  // namespace engine
