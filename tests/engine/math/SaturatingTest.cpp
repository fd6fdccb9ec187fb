// Saturating 32-bit arithmetic at and across the limits.

#include "engine/math/Saturating.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::kInt32Max;
using engine::kInt32Min;

// Checks that 32-bit sums, products and conversions from float stop at the nearer end of the range
// instead of wrapping, and are exact inside it. Each line is a call with its expected result and
// depends on no other.
TEST(Saturating, SumsAndProductsHoldAtTheLimitsAndAreExactWithin) {
    EXPECT_EQ(engine::saturatingAdd(kInt32Max, 1), kInt32Max);
    EXPECT_EQ(engine::saturatingAdd(kInt32Max - 1, 1), kInt32Max);
    EXPECT_EQ(engine::saturatingAdd(kInt32Max, kInt32Max), kInt32Max);
    EXPECT_EQ(engine::saturatingAdd(kInt32Min, -1), kInt32Min);
    // Opposite signs cannot overflow: 2147483647 - 2147483648 = -1.
    EXPECT_EQ(engine::saturatingAdd(kInt32Max, kInt32Min), -1);
    EXPECT_EQ(engine::saturatingAdd(-5, 3), -2);

    EXPECT_EQ(engine::saturatingMultiply(50, kInt32Max), kInt32Max);
    EXPECT_EQ(engine::saturatingMultiply(65536, 32768), kInt32Max);   // exactly 2^31
    EXPECT_EQ(engine::saturatingMultiply(-65536, 32768), kInt32Min);  // exactly -2^31, in range
    // The true product is 2^31, one more than the maximum, because the negative side reaches one
    // further.
    EXPECT_EQ(engine::saturatingMultiply(kInt32Min, -1), kInt32Max);
    EXPECT_EQ(engine::saturatingMultiply(-50, kInt32Max), kInt32Min);
    EXPECT_EQ(engine::saturatingMultiply(50, 1001), 50050);
}

TEST(Saturating, FloatsTruncateLikeACastAndHoldOutsideTheRange) {
    EXPECT_EQ(engine::saturatingToInt32(2147483648.0f), kInt32Max);  // float(kInt32Max) is 2^31
    EXPECT_EQ(engine::saturatingToInt32(static_cast<float>(kInt32Max)), kInt32Max);
    // Floats just below 2^31 are 128 apart, and 2147483648 - 128 = 2147483520.
    EXPECT_EQ(engine::saturatingToInt32(2147483520.0f), 2147483520);  // the last float below
    EXPECT_EQ(engine::saturatingToInt32(-2147483648.0f), kInt32Min);
    EXPECT_EQ(engine::saturatingToInt32(-1e30f), kInt32Min);
    EXPECT_EQ(engine::saturatingToInt32(INFINITY), kInt32Max);
    // NaN compares false with both limits, so a range check alone would not catch it.
    EXPECT_EQ(engine::saturatingToInt32(NAN), 0);
    EXPECT_EQ(engine::saturatingToInt32(-2.7f), -2);
    EXPECT_EQ(engine::saturatingToInt32(35.0f), 35);
}

}  // namespace
