#pragma once
// Splits UTF-8 text into code points. Text comes from scene files and game code, so it may be
// broken: each malformed or truncated sequence, overlong form and surrogate becomes one
// kReplacement, and decoding carries on at the next byte that can start a character.

#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace engine
