#pragma once
// The engine log: one line per message, with a level. The frame loop, the game and the platform
// modules all write here; a sink decides where lines go (stderr by default, a buffer in tests).
// A message's control characters reach the sink and the tail written as "\xNN" (an ESC as
// "\x1b", a line break as "\x0a"), so text from outside cannot cut, forge or colour a line.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Off };

std::string_view logLevelName(LogLevel level);
std::optional<LogLevel> parseLogLevel(std::string_view name);
// A character the log writes as "\xNN" (below space, and DEL): outside text cannot end, forge or
// colour a line.
bool isControl(char c);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Starts with a sink that writes "[level] message" lines to stderr.
    Log();

    void setThreshold(LogLevel level) { threshold_ = level; }
    LogLevel threshold() const { return threshold_; }
    bool enabled(LogLevel level) const { return level >= threshold_ && level != LogLevel::Off; }

    // Replaces the sink; returns the previous one so a caller can put it back.
    Sink setSink(Sink sink);

    // Safe to call from worker threads: lines never interleave.
    void write(LogLevel level, std::string_view message);

    // The last kTailLines lines written (at or above the threshold), oldest first, as
    // "[level] message"; a bug report carries them.
    static constexpr size_t kTailLines = 500;
    std::vector<std::string> tail() const;

    void trace(std::string_view m) { write(LogLevel::Trace, m); }
    void debug(std::string_view m) { write(LogLevel::Debug, m); }
    void info(std::string_view m) { write(LogLevel::Info, m); }
    void warning(std::string_view m) { write(LogLevel::Warning, m); }
    void error(std::string_view m) { write(LogLevel::Error, m); }

private:
    LogLevel threshold_ = LogLevel::Info;
    Sink sink_;
    std::deque<std::string> tail_;
    mutable std::mutex mutex_;
};

// Collects the lines of a log while it lives and restores the previous sink afterwards.
// Tests use it to check what was written; it captures every level down to Trace.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(std::string_view exactText) const;

private:
    Log& log_;
    Log::Sink previous_;
    LogLevel previousThreshold_;
    std::vector<Line> lines_;
};

}  // namespace engine
