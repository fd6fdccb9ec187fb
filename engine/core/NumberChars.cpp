/*
 * Converts floating-point numbers to and from text through the C library while keeping the
 * contract of the standard to_chars and from_chars. Writing tries growing digit counts until the
 * text reads back as the same value, then picks the shorter notation. Reading first measures how
 * much of the input belongs to a number and hands just that part to the C parser, which would
 * accept more. The float and double entry points share both templates.
 */
#include "engine/core/NumberChars.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::number_chars_detail {

namespace {

// Parsing at the value's own width matters: a float needs fewer digits to come back unchanged than
// the same value held as a double.
template <class Number>
Number readBack(const char* text, char** end) {
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    // Nothing is written when the text does not fit, and no terminating null is added when it
    // does.
    if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

std::string printed(const char* format, int precision, double value) {
    // Room for the longest fixed forms: the largest double has 309 digits before the point, and
    // the smallest needs 324 decimals.
    char text[400];
    const int length = std::snprintf(text, sizeof text, format, precision, value);
    return std::string(text, static_cast<size_t>(length));
}

// The fewest significant digits that read back as the value, then whichever of the fixed and the
// scientific forms is shorter (fixed on a tie), as std::to_chars chooses.
template <class Number>
std::to_chars_result shortest(char* first, char* last, Number value) {
    if (std::isnan(value)) return copyOut(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return copyOut(first, last, value < 0 ? "-inf" : "inf");
    std::string scientific;
    int digits = 1;
    // 17 significant digits are enough for any double, so the loop ends by a match.
    for (; digits <= 17; ++digits) {
        scientific = printed("%.*e", digits - 1, static_cast<double>(value));
        if (readBack<Number>(scientific.c_str(), nullptr) == value) break;
    }
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    std::string fixed =
        printed("%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
    // %e keeps the trailing zeros of its digits; the shortest form has none.
    const size_t mark = scientific.find('e');
    std::string mantissa = scientific.substr(0, mark);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    scientific = mantissa + scientific.substr(mark);
    // 0.001 ties with 1e-03 at five characters and stays fixed, while 100000 loses to 1e+05.
    return copyOut(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest prefix from_chars would take: an optional '-', then "inf", "infinity", "nan" or
// digits with at most one point and, unless the format is fixed, an exponent. Never hex.
size_t numberLength(const char* first, const char* last, std::chars_format format) {
    const char* at = first;
    if (at < last && *at == '-') ++at;
    const auto word = [&](const char* text) {
        const size_t length = std::strlen(text);
        return static_cast<size_t>(last - at) >= length && strncasecmp(at, text, length) == 0;
    };
    // The longer word goes first, since "inf" would also match its beginning.
    if (word("infinity")) return static_cast<size_t>(at + 8 - first);
    if (word("inf") || word("nan")) return static_cast<size_t>(at + 3 - first);
    const char* digitsStart = at;
    while (at < last && isDigit(*at)) ++at;
    if (at < last && *at == '.') {
        ++at;
        while (at < last && isDigit(*at)) ++at;
    }
    // Needs at least one digit: ".5" and "5." pass, a lone "." or "-" does not.
    if (at - digitsStart == 0 || (at - digitsStart == 1 && *digitsStart == '.')) return 0;
    if (format != std::chars_format::fixed && at < last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent < last && (*exponent == '-' || *exponent == '+')) ++exponent;
        // The exponent counts only once a digit follows, so "2e+" yields 2 and leaves "e+" unread.
        if (exponent < last && isDigit(*exponent)) {
            at = exponent;
            while (at < last && isDigit(*at)) ++at;
        }
    }
    return static_cast<size_t>(at - first);
}

template <class Number>
std::from_chars_result read(const char* first, const char* last, Number& value,
                            std::chars_format format) {
    const size_t length = numberLength(first, last, format);
    if (length == 0) return {first, std::errc::invalid_argument};
    // The copy adds the null the C parser needs and cuts off what it must not see: "0x10" is read
    // as 0, not as hex 16.
    const std::string text(first, length);
    // The C parser sets errno on a range error but does not clear it on success.
    errno = 0;
    const Number read = readBack<Number>(text.c_str(), nullptr);
    // `value` keeps its old content on an error, and the returned pointer still moves past the
    // number.
    if (errno == ERANGE) return {first + length, std::errc::result_out_of_range};
    value = read;
    return {first + length, std::errc{}};
}

}  // namespace

std::to_chars_result toChars(char* first, char* last, double value) {
    return shortest(first, last, value);
}

std::to_chars_result toChars(char* first, char* last, float value) {
    return shortest(first, last, value);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return read(first, last, value, format);
}

std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return read(first, last, value, format);
}

}  // namespace engine::number_chars_detail
