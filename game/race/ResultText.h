#pragma once
// How a race result reads on the end-of-race panel.

#include <cstdint>
#include <string>

namespace game {

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
std::string ordinal(int32_t place);
// Minutes, seconds and hundredths: 83.456 s is "1:23.46"; a negative or broken time is "0:00.00".
std::string raceTimeText(float seconds);
// The time as that text rounds it, in whole hundredths (0 for a negative or broken time, at most
// the 32-bit limit).
int32_t raceCentiseconds(float seconds);
// A time in hundredths as raceTimeText writes it: 8346 is "1:23.46".
std::string centisecondsText(int64_t hundredths);

}  // namespace game
