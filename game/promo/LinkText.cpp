/*
 * Decides byte by byte what may stand in a link as it is, and encodes the rest. isFitForQuery and
 * fitForQuery use the same two tests, so text already encoded here passes unchanged when given
 * again.
 */
#include "game/promo/LinkText.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace game {

namespace {

bool isAlphaNumeric(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isPlainQueryCharacter(char c) {
    return isAlphaNumeric(c) ||
           std::string_view("-._~+:/?@!$'()*,;").find(c) != std::string_view::npos;
}

// Whether the escape at `at` ("%" and two hex digits) is whole.
bool isEscape(std::string_view text, size_t at) {
    // The length is tested before the digits are read, so a text ending in "%4" is no escape and
    // nothing past its end is touched.
    return text[at] == '%' && at + 2 < text.size() && isHexDigit(text[at + 1]) &&
           isHexDigit(text[at + 2]);
}

}  // namespace

bool isPackageIdentifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return isAlphaNumeric(c) || c == '_' || c == '.';
    });
}

bool isFitForQuery(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isPlainQueryCharacter(text[i]) && !isEscape(text, i)) return false;
    }
    return true;
}

std::string fitForQuery(engine::Log& log, std::string_view what, std::string_view text) {
    if (isFitForQuery(text)) return std::string(text);
    log.warning(std::string(what) +
                " is not fit for a link as written: its other characters are percent-encoded");
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string fitted;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (isPlainQueryCharacter(text[i]) || isEscape(text, i)) {
            fitted += text[i];
        } else {
            // A blank (0x20) becomes "%20" and a "%" that starts no whole escape becomes "%25",
            // while "%41" is copied as it stands.
            fitted += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    return fitted;
}

}  // namespace game
