#pragma once
// sounds/click.wav: the short tick a pressed button makes, a bright knock that dies away within
// a few hundredths of a second, starting and ending in silence so that it never pops.

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kClickSampleRate = 22050;
inline constexpr double kClickSeconds = 0.04;

std::vector<int16_t> synthesizeClick();

}  // namespace assetgen
