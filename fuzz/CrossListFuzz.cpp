// The cross-promotion list parser on any text: a refused list has no games, and the games of an
// accepted one hold no separator and come back the same from the list they would make.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/promo/CrossGameList.h"

namespace {

bool holdsNoSeparator(const std::string& field) {
    return field.find_first_of(";,\r\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::CrossGameList list = game::parseCrossGameList(text);
    if (!list.problem.empty()) {
        fuzz::check(list.games.empty(), "a refused list has no games");
        return 0;
    }
    fuzz::check(list.games.size() <= size, "each game takes at least its field separator");
    std::string again;
    for (const game::CrossGame& game : list.games) {
        fuzz::check(holdsNoSeparator(game.img) && holdsNoSeparator(game.bundle) &&
                        holdsNoSeparator(game.iosId),
                    "no field holds a separator");
        again += game.img + ";" + game.bundle + "," + game.iosId + "\r\n";
    }
    const game::CrossGameList reread = game::parseCrossGameList(again);
    fuzz::check(reread.problem.empty() && reread.games == list.games,
                "the games make a list that gives them again");
    return 0;
}
