// The log's in-memory tail, which a bug report carries: bounded, oldest first, only what the log
// shows.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
