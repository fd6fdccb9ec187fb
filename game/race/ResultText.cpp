/*
 * Formats a finishing place and a race time as short English text.
 */
#include "game/race/ResultText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string ordinal(int32_t place) {
    // The last two digits decide the exception: 111 gives 11 and keeps "th", while 121 gives 21
    // and goes on to "st".
    const int32_t tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(place) + suffix;
}

std::string raceTimeText(float seconds) {
    // In whole hundredths first, so that 59.999 s reads 1:00.00 and not 0:60.00.
    const double hundredths = std::isfinite(seconds) && seconds > 0.0f
                                  ? std::round(static_cast<double>(seconds) * 100.0)
                                  : 0.0;
    // The cap keeps the cast in range and the text within its buffer. 125.5 s becomes 12550, which
    // splits into 2, 5 and 50: "2:05.50".
    const auto total = static_cast<long long>(std::min(hundredths, 1e12));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", total / 6000, total / 100 % 60,
                  total % 100);
    return text;
}

}  // namespace game
