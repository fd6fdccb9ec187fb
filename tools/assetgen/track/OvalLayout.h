#pragma once
// The race oval, in the game's world (left-handed: +X right, +Y up, +Z forward; metres): two
// straights of 150 m along Z at x = +40 and x = -40, joined by half-circle bends of radius 40
// measured on the centre line, 24 m wide. Lap distance 0 is the start/finish line in the middle
// of the x = +40 straight, where horses head +Z; they run counter-clockwise seen from above, so
// every bend is a left turn. The track model is written in glTF space, which mirrors X.

#include <vector>

#include "engine/math/Math.h"

namespace assetgen {

struct TrackPoint {
    engine::Vec3 position;  // on the centre line, at the running surface's height (0)
    engine::Vec3 heading;   // unit, the running direction
    engine::Vec3 inside;    // unit, level, to the left of the heading: towards the infield
};

class OvalLayout {
public:
    static constexpr float kStraight = 150.0f;
    static constexpr float kRadius = 40.0f;
    static constexpr float kWidth = 24.0f;

    static double lapLength();
    // The point at a lap distance; any distance wraps onto the lap.
    static TrackPoint at(double distance);
    // Lap distances for meshing the ring: both ends of every straight and steps of about
    // `bendStep` metres round the bends. Starts at 0, ends short of the lap length.
    static std::vector<double> meshStations(double bendStep, double straightStep);
};

}  // namespace assetgen
