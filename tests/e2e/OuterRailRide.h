#pragma once
// A ride of the race scene along its outer rail, as an input script: CLOSE on the development
// build's placeholder ad, "faster" held from then on (the horse is soon out of stamina and
// hovers at 80 % of its top speed, whatever the start took), turned by "right" from along the
// home straight to square on its outer rail and into it, turned along it, through the first bend
// with "left" pulsed so that the rail guides the horse, and down the back straight pressed into
// its outer rail at about 30 degrees. The horse passes checkpoint 4, early on the back straight,
// about 48 s into the run. A jump there goes over the rail unless something stops it.
//
// What the run says about the player's horse, read from its debug log: where its agent put it
// on the mesh each time (after every jump), and whether it was ever brought back to the track.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace e2e_testing {

// The times, in seconds from the start of the run, of the jumps on the back straight that the
// script itself makes (when asked to).
inline const std::vector<double> kBackStraightJumps{50.0, 52.5, 55.0};
inline constexpr double kRideSeconds = 58.0;

inline std::string outerRailRide(bool withJumps) {
    std::string script =
        "1.5 press 0 50% 45%\n"  // the placeholder ad's CLOSE
        "1.6 release 0 50% 45%\n"
        "2.5 press 0 50% 45%\n"  // again, should the ad have come late
        "2.6 release 0 50% 45%\n"
        "5 hold Up 200\n"
        "5 hold Right 3.75\n"  // from along the straight to square on the rail
        "20 hold Left 2.5\n";  // from square to the rail to about 30 degrees into it
    std::vector<std::pair<double, std::string>> events;
    for (int second = 29; second <= 45; ++second) {  // the bend
        events.emplace_back(second, "hold Left 0.45");
    }
    if (withJumps) {
        for (double at : kBackStraightJumps) {
            events.emplace_back(at, "keydown Space");
            events.emplace_back(at + 0.1, "keyup Space");
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    char line[64];
    for (const auto& [at, action] : events) {
        std::snprintf(line, sizeof line, "%g %s\n", at, action.c_str());
        script += line;
    }
    return script;
}

struct Landing {
    float x, z;
    float shift;  // metres from where the horse stood to its place on the mesh
};

// Where the agent of `horse` (a scene path) was placed on the mesh, in the order of the log.
inline std::vector<Landing> landingsOf(const std::string& log, const std::string& horse) {
    std::vector<Landing> found;
    const std::string mark = "NavAgent on '" + horse + "' placed on the mesh at (";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        Landing l{};
        float y = 0.0f;
        if (std::sscanf(log.c_str() + at + mark.size(), "%f, %f, %f), %f m", &l.x, &y, &l.z,
                        &l.shift) == 4) {
            found.push_back(l);
        }
    }
    return found;
}

// Those on the back straight: x < 0, between its ends at z = 75 and z = -75.
inline std::vector<Landing> backStraightLandings(const std::string& log, const std::string& horse) {
    std::vector<Landing> found = landingsOf(log, horse);
    std::erase_if(found, [](const Landing& l) { return l.x > 0.0f || std::abs(l.z) > 75.0f; });
    return found;
}

// The part of the log from the first line that holds `mark` on (empty without one).
inline std::string after(const std::string& log, const std::string& mark) {
    const size_t at = log.find(mark);
    return at == std::string::npos ? std::string() : log.substr(at);
}

inline constexpr const char* kPastCheckpoint4 = "race id 0 counts checkpoint 4 of lap 1";
inline constexpr const char* kBroughtBack = "came down off the course";

}  // namespace e2e_testing
