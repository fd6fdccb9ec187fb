#pragma once
// The cross-promotion list as the server sends it: one game a line, CR and LF each ending a line,
// fields cut at ";" and "," alike (picture, package identifier, optional other-store id, anything
// further ignored). Nothing is trimmed and there is no quoting. Safe for any bytes.

#include <string>
#include <string_view>
#include <vector>

#include "game/promo/CrossGame.h"

namespace game {

struct CrossGameList {
    std::vector<CrossGame> games;
    // Set, with no games, when a line has fewer than two fields: the whole list is refused.
    std::string problem;
};

CrossGameList parseCrossGameList(std::string_view text);

}  // namespace game
