// The browser build's floating-point text, checked against the standard library's on the
// desktop: the same text out, and the same value, end and error back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/NumberChars.h"

namespace {

// Runs the engine's toChars and fromChars beside std::to_chars and std::from_chars on the same
// input and expects matching results, so most expectations come from the standard library at run
// time. The flag of written() picks which of the two writes, and the tests compare the returned
// texts for double and float. Reading compares the stopping point, the error and the value. Only
// the short buffer and the final float check have fixed answers.
template <class Number>
std::string written(bool standard, Number value) {
    // Ample room: the shortest text of a double needs at most 24 characters, as in
    // -1.7976931348623157e+308.
    char text[64];
    const auto [end, error] =
        standard ? std::to_chars(text, text + sizeof text, value)
                 : engine::number_chars_detail::toChars(text, text + sizeof text, value);
    EXPECT_EQ(error, std::errc{});
    // Neither the array nor the result is NUL-terminated, so the length must come from the end
    // pointer.
    return std::string(text, end);
}

TEST(NumberChars, WritesTheShortestTextTheStandardOneWrites) {
    // The shorter of fixed and scientific notation wins, and fixed wins a tie: 1e20 gives 1e+20,
    // while 0.001 stays fixed because 1e-03 is just as long.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              100.0,
                              1e20,
                              1.5e-5,
                              0.1,
                              1.0 / 3,
                              123456.0,
                              1e-300,
                              2.5e300,
                              1234567890123.0,
                              1e16,
                              0.001,
                              -7.25,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min()};
    for (double value : doubles) {
        EXPECT_EQ(written(false, value), written(true, value)) << value;
    }
    // Floats need their own shortest digits: 0.1f is 0.1, but widened to double it would become
    // 0.10000000149011612.
    const float floats[] = {0.1f, 1.0f / 3, 16777216.0f, 3.4e38f, 1e-7f, 60.0f, 0.25f, 1e10f};
    for (float value : floats) {
        EXPECT_EQ(written(false, value), written(true, value)) << value;
    }
}

TEST(NumberChars, TooSmallABufferIsRefused) {
    // 0.125 needs five characters, two more than fit here.
    char text[3];
    const auto result = engine::number_chars_detail::toChars(text, text + sizeof text, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

TEST(NumberChars, ReadsWhatTheStandardOneReadsAndStopsWhereItStops) {
    struct Case {
        std::string_view text;
        std::chars_format format;
    };
    // Among them are partial reads: 1e5 in fixed format stops before the e with 1, 0x10 yields 0
    // and stops at the x, and a leading plus or space is refused outright.
    const Case cases[] = {
        {"1.5", std::chars_format::general},    {"-0.25x", std::chars_format::general},
        {"1e5", std::chars_format::general},    {"1e5", std::chars_format::fixed},
        {"2.5E-3", std::chars_format::general}, {"1e", std::chars_format::general},
        {"1e+", std::chars_format::general},    {".5", std::chars_format::general},
        {"5.", std::chars_format::general},     {".", std::chars_format::general},
        {"inf", std::chars_format::general},    {"-Infinity", std::chars_format::general},
        {"nan", std::chars_format::general},    {"+1", std::chars_format::general},
        {" 1", std::chars_format::general},     {"0x10", std::chars_format::general},
        {"", std::chars_format::general},       {"-", std::chars_format::general},
        {"1e400", std::chars_format::general},  {"12.5.3", std::chars_format::fixed},
    };
    for (const Case& c : cases) {
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        // Both start at 7 because a failed match must leave the value untouched; for the empty
        // text both should still hold 7.
        double ours = 7.0;
        double standard = 7.0;
        const auto mine = engine::number_chars_detail::fromChars(first, last, ours, c.format);
        const auto theirs = std::from_chars(first, last, standard, c.format);
        EXPECT_EQ(mine.ptr - first, theirs.ptr - first) << c.text;
        EXPECT_EQ(mine.ec, theirs.ec) << c.text;
        // NaN never equals itself, so it needs its own check.
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(ours)) << c.text;
        } else {
            EXPECT_EQ(ours, standard) << c.text;
        }
    }
    float single = 0.0f;
    const std::string_view text = "0.1";
    engine::number_chars_detail::fromChars(text.data(), text.data() + text.size(), single,
                                           std::chars_format::general);
    EXPECT_EQ(single, 0.1f);
}

}  // namespace
