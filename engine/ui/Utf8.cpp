/*
 * Decodes in one forward pass: the lead byte gives a length, its payload bits and a lower bound,
 * each continuation byte adds six bits, and the finished value is checked before it is stored.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

bool isContinuation(uint8_t byte) {
    return (byte & 0xC0u) == 0x80u;
}

struct Lead {
    int length;       // bytes in the whole sequence; 0 for a byte that cannot start one
    char32_t bits;    // the payload of the lead byte
    char32_t lowest;  // the smallest code point this length may carry (shorter is overlong)
};

Lead leadOf(uint8_t byte) {
    if (byte < 0x80u) return {1, byte, 0};
    if ((byte & 0xE0u) == 0xC0u) return {2, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0u) == 0xE0u) return {3, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8u) == 0xF0u) return {4, byte & 0x07u, 0x10000};
    return {0, 0, 0};
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    // No code point takes less than one byte, so the byte count is enough room.
    points.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const Lead lead = leadOf(static_cast<uint8_t>(text[i]));
        if (lead.length == 0) {
            points.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        char32_t point = lead.bits;
        size_t taken = 1;
        // A byte that breaks the sequence is left unread and tried again as a lead: E2 82 41 gives
        // one replacement, then 'A'.
        while (taken < static_cast<size_t>(lead.length) && i + taken < text.size() &&
               isContinuation(static_cast<uint8_t>(text[i + taken]))) {
            point = (point << 6) | (static_cast<uint8_t>(text[i + taken]) & 0x3Fu);
            ++taken;
        }
        i += taken;
        const bool complete = taken == static_cast<size_t>(lead.length);
        const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
        // C0 80 carries 0, below the 0x80 its length needs; F4 90 80 80 gives 0x110000, past the
        // last code point.
        if (!complete || point < lead.lowest || surrogate || point > 0x10FFFF) {
            points.push_back(kReplacementCharacter);
        } else {
            points.push_back(point);
        }
    }
    return points;
}

}  // namespace engine
