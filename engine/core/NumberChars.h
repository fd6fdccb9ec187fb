#pragma once
// Numbers to and from text as std::to_chars and std::from_chars do it: no locale, no leading
// spaces or '+', the shortest text that reads back as the same value. libc++ before 17 (the
// browser build's) has only their integer forms; there the floating-point ones are made from
// the C library's conversions in the "C" locale, which is all a page has. Integers always go to
// the standard ones.

#include <charconv>
#include <system_error>
#include <type_traits>

namespace engine {

namespace number_chars_detail {
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format);
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format);
}  // namespace number_chars_detail

template <class Number>
std::to_chars_result toChars(char* first, char* last, Number value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<Number>) {
        return number_chars_detail::toChars(first, last, value);
    } else {
        return std::to_chars(first, last, value);
    }
#endif
}

template <class Number>
std::from_chars_result fromChars(const char* first, const char* last, Number& value,
                                 std::chars_format format = std::chars_format::general) {
#if defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<Number>) {
        return std::from_chars(first, last, value, format);
    } else {
        return std::from_chars(first, last, value);
    }
#else
    if constexpr (std::is_floating_point_v<Number>) {
        return number_chars_detail::fromChars(first, last, value, format);
    } else {
        return std::from_chars(first, last, value);
    }
#endif
}

}  // namespace engine
