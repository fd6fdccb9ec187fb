#pragma once
// The race screen's way arrow: a white arrow pointing up on a transparent square, which the
// interface tints and turns about its centre. The whole arrow lies inside the square's inscribed
// circle, so no turn pushes it out of its box.

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kWayArrowSize = 128;  // pixels on a side

// The PNG file (RGBA).
std::vector<uint8_t> paintWayArrow();

}  // namespace assetgen
