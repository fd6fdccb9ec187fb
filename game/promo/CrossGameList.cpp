/*
 * Cuts the text twice with the same helper, first into lines and then into fields. The pieces are
 * views into the caller's text, so the fields are copied into strings that the list owns.
 */
#include "game/promo/CrossGameList.h"

namespace game {
namespace {

// Empty pieces are kept, so n separators give n + 1 pieces: "a;;b" gives "a", "" and "b".
std::vector<std::string_view> cut(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find_first_of(separators); at != std::string_view::npos;
         at = text.find_first_of(separators, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

CrossGameList parseCrossGameList(std::string_view text) {
    CrossGameList list;
    size_t lineNumber = 0;
    for (std::string_view line : cut(text, "\r\n")) {
        // Empty pieces count too: after one CR LF the next line of text is number 3, not 2.
        ++lineNumber;
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = cut(line, ";,");
        if (fields.size() < 2) {
            return {{}, "line " + std::to_string(lineNumber) + " has fewer than two fields"};
        }
        list.games.emplace_back(std::string(fields[0]), std::string(fields[1]),
                                fields.size() > 2 ? std::string(fields[2]) : std::string());
    }
    return list;
}

}  // namespace game
