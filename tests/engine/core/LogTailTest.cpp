// The log's lines: control characters from outside input shown as escapes, never raw; and its
// in-memory tail, which a bug report carries: bounded, oldest first, only what the log shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(LogTail, KeepsTheLastLinesShownOldestFirst) {
    engine::Log log;
    log.setSink([](engine::LogLevel, std::string_view) {});
    log.debug("below the threshold");
    for (size_t i = 0; i < engine::Log::kTailLines + 100; ++i)
        log.info("line " + std::to_string(i));
    log.error("the last");
    const std::vector<std::string> tail = log.tail();
    ASSERT_EQ(tail.size(), engine::Log::kTailLines);
    EXPECT_EQ(tail.front(), "[info] line 101");
    EXPECT_EQ(tail.back(), "[error] the last");
    for (const std::string& line : tail) EXPECT_EQ(line.find("below"), std::string::npos);
}

TEST(LogLines, ShowControlCharactersAsEscapesInTheSinkTheTailAndOnStderr) {
    using namespace std::string_literals;
    engine::Log log;
    std::vector<std::string> sunk;
    engine::Log::Sink stderrSink =
        log.setSink([&sunk](engine::LogLevel, std::string_view line) { sunk.emplace_back(line); });
    // An escape sequence from a downloaded list, a NUL that would end the line, a line break that
    // would forge a second line, and the rest of the control characters.
    log.info("OPEN \x1b[2J\x1b[31mred"s);
    log.warning("cut\0here\n[error] forged"s);
    log.info("tab\there\x7f\r"s);
    log.info("plain text, ünïcode and a \\ stay");
    const std::vector<std::string> expected = {
        R"(OPEN \x1b[2J\x1b[31mred)", R"(cut\x00here\x0a[error] forged)", R"(tab\x09here\x7f\x0d)",
        "plain text, ünïcode and a \\ stay"};
    EXPECT_EQ(sunk, expected);
    EXPECT_EQ(log.tail()[1], R"([warning] cut\x00here\x0a[error] forged)");

    log.setSink(stderrSink);
    testing::internal::CaptureStderr();
    log.error("a\0b\x1b"s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] a\\x00b\\x1b\n");
}

}  // namespace
