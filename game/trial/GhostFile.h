#pragma once
// A ghost run (GhostRun.h) as a text file in the progress folder, one item a line:
//
//   horse-racing ghost 1            the format and its version (first line)
//   horse 3                         the catalogue horse that rode it
//   time 16123                      the race time in hundredths of a second
//   samples 1613                    how many sample lines follow
//   12.5 0.02 -30.25 91.5 14.2 0    x y z yaw speed jump, one per sample
//   end                             the last line; a cut file lacks it
//
// Reading is strict and bounded, for a file anyone can edit: at most kMaxBytes (checked before
// reading), kMaxSamples samples, each value finite and within its range, the sample count that of
// the race time, nothing after "end". Anything else is refused with the line and what is wrong.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/trial/GhostRun.h"

namespace game {

struct GhostFileLimits {
    static constexpr int kFormatVersion = 1;
    static constexpr int32_t kMaxHorse = 1000;
    // An hour of race time, far beyond any race of the track.
    static constexpr int32_t kMaxCentiseconds = 360000;
    static constexpr size_t kMaxSamples = 36002;
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr float kMaxSpeed = 1000.0f;
    static constexpr float kMaxYaw = 360.0f;  // either way
};

struct GhostFileRead {
    std::optional<GhostRun> run;
    std::string error;  // set when run is empty: "line 7: ..."
};

std::string writeGhostText(const GhostRun& run);
GhostFileRead parseGhostText(std::string_view text);
// Reads `file` (refusing one over kMaxBytes unread) and parses it; the error names the file.
GhostFileRead loadGhostFile(const std::filesystem::path& file);
// Writes `file` whole through a file beside it, so that a reader never sees half of one; empty
// on success, else what went wrong.
std::string saveGhostFile(const GhostRun& run, const std::filesystem::path& file);

}  // namespace game
