/*
 * Turns a finishing place and a race time into display text. The two functions that take seconds
 * share one rounding step, so a stored count of hundredths and the text shown for the same
 * ordinary time agree; centisecondsText does the final formatting.
 */
#include "game/race/ResultText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string ordinal(int32_t place) {
    // The last two digits decide the exception: 112 gives 12 and keeps "th", while 121 gives 21
    // and becomes "121st".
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

namespace {
double roundedHundredths(float seconds) {
    // NaN has to become 0 here: the callers' std::min would pass it on to an integer cast, which
    // is undefined.
    return std::isfinite(seconds) && seconds > 0.0f
               ? std::round(static_cast<double>(seconds) * 100.0)
               : 0.0;
}
}  // namespace

std::string raceTimeText(float seconds) {
    // In whole hundredths first, so that 59.999 s reads 1:00.00 and not 0:60.00.
    return centisecondsText(static_cast<int64_t>(std::min(roundedHundredths(seconds), 1e12)));
}

int32_t raceCentiseconds(float seconds) {
    return static_cast<int32_t>(std::min(roundedHundredths(seconds), 2147483647.0));
}

std::string centisecondsText(int64_t hundredths) {
    const auto total = static_cast<long long>(std::max<int64_t>(hundredths, 0));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", total / 6000, total / 100 % 60,
                  total % 100);
    return text;
}

}  // namespace game
