/*
 * Filters messages by level, escapes their control characters, keeps the latest lines in a bounded
 * tail and passes each line to a replaceable sink. The tail and the sink share one mutex, which
 * write holds while the sink runs, so a sink must not call back into the same log. LogCapture
 * borrows the sink and the threshold for its lifetime and puts both back.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {

bool isControl(char c) {
    // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would be
    // negative and count as below 0x20.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

namespace {
// Indexed by the value of LogLevel, so the order must match the enum.
constexpr std::array<std::string_view, 6> kLevelNames = {"trace",   "debug", "info",
                                                         "warning", "error", "off"};

// The message with each control character written as "\xNN": text from outside (a downloaded
// list, a setting) can neither end the line, forge another one, nor move a terminal's cursor.
std::string printable(std::string_view message) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(message.size());
    for (const char c : message) {
        if (!isControl(c)) {
            shown += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
    }
    return shown;
}

void writeToStderr(LogLevel level, std::string_view message) {
    // The views need not end in a null character, so their lengths are passed along.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(logLevelName(level).size()),
                 logLevelName(level).data(), static_cast<int>(message.size()), message.data());
}
}  // namespace

std::string_view logLevelName(LogLevel level) {
    return kLevelNames[static_cast<size_t>(level)];
}

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    for (size_t i = 0; i < kLevelNames.size(); ++i) {
        if (kLevelNames[i] == name) return static_cast<LogLevel>(i);
    }
    return std::nullopt;
}

Log::Log() : sink_(writeToStderr) {}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    Sink previous = std::move(sink_);
    // An empty sink selects stderr, so write can call `sink_` without a check.
    sink_ = sink ? std::move(sink) : Sink(writeToStderr);
    return previous;
}

void Log::write(LogLevel level, std::string_view message) {
    if (!enabled(level)) return;
    const bool plain = std::none_of(message.begin(), message.end(), isControl);
    // Declared outside the choice below because `line` may point into it until the sink returns.
    const std::string escaped = plain ? std::string() : printable(message);
    const std::string_view line = plain ? message : std::string_view(escaped);
    std::lock_guard lock(mutex_);
    if (tail_.size() >= kTailLines) tail_.pop_front();
    tail_.push_back("[" + std::string(logLevelName(level)) + "] " + std::string(line));
    sink_(level, line);
}

std::vector<std::string> Log::tail() const {
    std::lock_guard lock(mutex_);
    return {tail_.begin(), tail_.end()};
}

LogCapture::LogCapture(Log& log) : log_(log), previousThreshold_(log.threshold()) {
    // The sink holds `this`, so the capture must stay at one address and outlive its use; nested
    // captures must end in reverse order.
    previous_ = log_.setSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
    log_.setThreshold(LogLevel::Trace);
}

LogCapture::~LogCapture() {
    log_.setSink(std::move(previous_));
    log_.setThreshold(previousThreshold_);
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::count(std::string_view exactText) const {
    int n = 0;
    for (const auto& line : lines_) n += line.text == exactText ? 1 : 0;
    return n;
}

}  // namespace engine
