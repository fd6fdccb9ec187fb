#pragma once
// A lapped race track as a triangle mesh: two 150 m straights joined by two bends of 40 m
// radius at the centre line, 24 m wide, optionally rising and falling gently along the lap.
// Positions along the track are given as a distance along the centre line from the start of
// the right-hand straight (x = +40, z = -75, heading +Z) and an offset to the right of it.
// Shared by the navigation tests and benchmarks.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Mesh.h"

namespace nav_testing {

struct RaceTrack {
    static constexpr float kStraight = 150.0f;
    static constexpr float kBendRadius = 40.0f;
    static constexpr float kHalfWidth = 12.0f;
    static constexpr float kPi = std::numbers::pi_v<float>;

    float rise = 0.0f;  // height of the crest above the start, metres; 0 is flat

    static float bendLength() { return kPi * kBendRadius; }
    static float lapLength() { return 2.0f * (kStraight + bendLength()); }

    // A point on the centre line and the direction of travel there.
    engine::Vec3 centre(float along) const {
        const float s = wrap(along);
        const float half = kStraight / 2.0f;
        engine::Vec3 p;
        if (s < kStraight) {
            p = {kBendRadius, 0.0f, -half + s};
        } else if (s < kStraight + bendLength()) {
            const float angle = (s - kStraight) / kBendRadius;
            p = {kBendRadius * std::cos(angle), 0.0f, half + kBendRadius * std::sin(angle)};
        } else if (s < 2.0f * kStraight + bendLength()) {
            p = {-kBendRadius, 0.0f, half - (s - kStraight - bendLength())};
        } else {
            const float angle = kPi + (s - 2.0f * kStraight - bendLength()) / kBendRadius;
            p = {kBendRadius * std::cos(angle), 0.0f, -half + kBendRadius * std::sin(angle)};
        }
        p.y = height(s);
        return p;
    }
    engine::Vec3 heading(float along) const {
        const engine::Vec3 d = centre(along + 0.05f) - centre(along - 0.05f);
        return glm::normalize(engine::Vec3(d.x, 0.0f, d.z));
    }
    // Right of the heading, seen from above (+X when heading +Z).
    engine::Vec3 right(float along) const {
        const engine::Vec3 h = heading(along);
        return {h.z, 0.0f, -h.x};
    }
    engine::Vec3 at(float along, float offsetRight) const {
        return centre(along) + right(along) * offsetRight;
    }
    float height(float along) const {
        return rise * 0.5f * (1.0f - std::cos(2.0f * kPi * wrap(along) / lapLength()));
    }

    // Horizontal distance of a point from the centre line.
    static float offCentre(const engine::Vec3& p) {
        const float half = kStraight / 2.0f;
        if (std::abs(p.z) <= half) return std::abs(std::abs(p.x) - kBendRadius);
        const float cz = p.z > 0.0f ? half : -half;
        return std::abs(std::hypot(p.x, p.z - cz) - kBendRadius);
    }
    // The distance along the lap of the centre-line point nearest to `p`.
    static float along(const engine::Vec3& p) {
        const float half = kStraight / 2.0f;
        if (std::abs(p.z) <= half) {
            return p.x >= 0.0f ? p.z + half : kStraight + bendLength() + (half - p.z);
        }
        if (p.z > half) {
            return kStraight + std::atan2(p.z - half, p.x) * kBendRadius;
        }
        float angle = std::atan2(p.z + half, p.x);  // in (-pi, 0] below the bottom straight end
        if (angle > 0.0f) angle -= 2.0f * kPi;
        return 2.0f * kStraight + bendLength() + (angle + kPi) * kBendRadius;
    }
    // The ground height under a point on the track.
    float groundUnder(const engine::Vec3& p) const { return height(along(p)); }

    // Quads across the track every few metres, wound counter-clockwise seen from above.
    engine::Mesh mesh() const {
        engine::Mesh m;
        m.name = "race track";
        // Every 5 m along the straights, every 3.9 m (1/32 of the half circle) round the bends.
        std::vector<float> stations;
        auto section = [&stations](float start, float length, int steps) {
            for (int i = 0; i < steps; ++i) {
                stations.push_back(start +
                                   length * static_cast<float>(i) / static_cast<float>(steps));
            }
        };
        section(0.0f, kStraight, 30);
        section(kStraight, bendLength(), 32);
        section(kStraight + bendLength(), kStraight, 30);
        section(2.0f * kStraight + bendLength(), bendLength(), 32);
        for (float s : stations) {
            m.positions.push_back(at(s, -kHalfWidth));
            m.positions.push_back(at(s, kHalfWidth));
        }
        const auto count = static_cast<uint32_t>(stations.size());
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t left = 2 * i, rightEdge = 2 * i + 1;
            const uint32_t nextLeft = 2 * ((i + 1) % count), nextRight = nextLeft + 1;
            m.indices.insert(m.indices.end(), {left, rightEdge, nextRight});
            m.indices.insert(m.indices.end(), {left, nextRight, nextLeft});
        }
        return m;
    }

private:
    static float wrap(float along) {
        const float s = std::fmod(along, lapLength());
        return s < 0.0f ? s + lapLength() : s;
    }
};

}  // namespace nav_testing
