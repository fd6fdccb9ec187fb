/*
 * Samples the oval's centre line at a fixed spacing and writes it out as JSON text. The text is
 * put together by hand, which keeps each point on one line, while the JSON library formats the
 * numbers.
 */
#include "tools/assetgen/track/TrackLayoutFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/assetgen/track/OvalLayout.h"

namespace assetgen {

namespace {

// Millimetres are plenty, and keep the file short and stable.
std::string millimetres(double metres) {
    const double rounded = std::round(metres * 1000.0) / 1000.0;
    // Negative zero equals 0.0, so it is replaced here; otherwise a tiny negative coordinate would
    // be written as -0.0.
    return nlohmann::json(rounded == 0.0 ? 0.0 : rounded).dump();
}

}  // namespace

std::string trackLayoutJson() {
    const double lap = OvalLayout::lapLength();
    std::string text = "{\n";
    text += "  \"width\": " + nlohmann::json(OvalLayout::kWidth).dump() + ",\n";
    text += "  \"lapLength\": " + millimetres(lap) + ",\n";
    text += "  \"spacing\": " + nlohmann::json(kCenterLineSpacing).dump() + ",\n";
    text += "  \"direction\": \"counterclockwise\",\n";
    text += "  \"centerLine\": [";
    // A lap of about 551.33 gives 276 samples; the last lies at 550, about 1.33 short of the
    // start.
    const int samples = static_cast<int>(std::ceil(lap / kCenterLineSpacing));
    for (int i = 0; i < samples; ++i) {
        const engine::Vec3 p = OvalLayout::at(i * kCenterLineSpacing).position;
        text += i == 0 ? "\n    [" : ",\n    [";
        text += millimetres(p.x) + ", " + millimetres(p.y) + ", " + millimetres(p.z) + "]";
    }
    text += "\n  ]\n}\n";
    return text;
}

}  // namespace assetgen
