#pragma once
// tracks/oval.json: the oval as data for scene authors and tools, in world coordinates:
//   {"width": 24, "lapLength": <m>, "spacing": 2, "direction": "counterclockwise",
//    "centerLine": [[x, y, z], ...]}
// The centre line is sampled every `spacing` metres of lap distance in running order, starting
// on the start/finish line; the last sample is less than `spacing` short of the first.

#include <string>

namespace assetgen {

inline constexpr double kCenterLineSpacing = 2.0;

std::string trackLayoutJson();

}  // namespace assetgen
