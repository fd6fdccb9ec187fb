/*
 * Turns a lap distance into a place on the oval by walking five stretches in running order: half a
 * straight, a bend, the far straight, a bend, and the other half straight. The lookup and the mesh
 * stations both rely on this order and these lengths, so a change of shape has to be made in both.
 * Sums are done in double and narrowed to float only in the finished point.
 */
#include "tools/assetgen/track/OvalLayout.h"

#include <cmath>

namespace assetgen {

using engine::Vec3;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfStraight = OvalLayout::kStraight / 2.0;
constexpr double kR = OvalLayout::kRadius;
constexpr double kBend = kPi * kR;

// Along a bend round (0, centreZ), from angle `from` (radians, measured from +X towards +Z).
TrackPoint onBend(double centreZ, double from, double along) {
    // Arc length over radius gives the angle; the heading is the derivative of the position by
    // that angle, so it is already of unit length.
    const double a = from + along / kR;
    const Vec3 position(static_cast<float>(kR * std::cos(a)), 0.0f,
                        static_cast<float>(centreZ + kR * std::sin(a)));
    const Vec3 heading(static_cast<float>(-std::sin(a)), 0.0f, static_cast<float>(std::cos(a)));
    return {position, heading, Vec3(-heading.z, 0.0f, heading.x)};
}

TrackPoint onStraight(double x, double z, double direction) {
    const Vec3 heading(0.0f, 0.0f, static_cast<float>(direction));
    return {Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)), heading,
            Vec3(-heading.z, 0.0f, heading.x)};
}

}  // namespace

double OvalLayout::lapLength() {
    return 2.0 * kStraight + 2.0 * kBend;
}

TrackPoint OvalLayout::at(double distance) {
    const double lap = lapLength();
    // fmod keeps the sign of its input, so a negative remainder is lifted by one lap: -10 becomes
    // about 541.33 on a lap of about 551.33.
    double d = std::fmod(distance, lap);
    if (d < 0.0) d += lap;
    if (d < kHalfStraight) return onStraight(kR, d, 1.0);
    // Each subtraction leaves the distance into the next stretch: 100 becomes 25 metres into the
    // first bend, an angle of 0.625.
    d -= kHalfStraight;
    if (d < kBend) return onBend(kHalfStraight, 0.0, d);
    d -= kBend;
    if (d < kStraight) return onStraight(-kR, kHalfStraight - d, -1.0);
    d -= kStraight;
    if (d < kBend) return onBend(-kHalfStraight, kPi, d);
    d -= kBend;
    return onStraight(kR, -kHalfStraight + d, 1.0);
}

std::vector<double> OvalLayout::meshStations(double bendStep, double straightStep) {
    std::vector<double> stations;
    auto stretch = [&stations](double from, double length, double step) {
        // Rounding up keeps pieces no longer than the step: 75 metres at a step of 20 gives 4
        // pieces of 18.75. The end is left out because the next stretch starts there, and the last
        // end is station 0 again.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int i = 0; i < pieces; ++i) stations.push_back(from + length * i / pieces);
    };
    stretch(0.0, kHalfStraight, straightStep);
    stretch(kHalfStraight, kBend, bendStep);
    stretch(kHalfStraight + kBend, kStraight, straightStep);
    stretch(kHalfStraight + kBend + kStraight, kBend, bendStep);
    stretch(kHalfStraight + 2.0 * kBend + kStraight, kHalfStraight, straightStep);
    return stations;
}

}  // namespace assetgen
