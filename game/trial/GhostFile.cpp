/*
 * Writes a ghost run as lines of text and reads it back, refusing what does not fit the format.
 * Loading goes from the bytes of the file through parseGhostText to a Reader, which takes the
 * lines in their fixed order and stops at the first error. The writer puts out the same order with
 * single spaces, so a change to one side needs the same change on the other. A result carries
 * either a run or an error text.
 */
#include "game/trial/GhostFile.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/FileBytes.h"
#include "engine/core/NumberChars.h"

namespace game {

namespace {

using Limits = GhostFileLimits;

constexpr std::string_view kFormatLine = "horse-racing ghost ";

std::string number(float value) {
    std::array<char, 32> text{};
    const auto result = engine::toChars(text.data(), text.data() + text.size(), value);
    // The number ends at result.ptr; the rest of the buffer is not part of it.
    return {text.data(), result.ptr};
}

// Words separated by single spaces; an empty word (two spaces, a space at an end) is an error.
bool splitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    size_t start = 0;
    while (true) {
        const size_t space = line.find(' ', start);
        // At the last word `space` is npos, and substr cuts the oversized count to the rest of the
        // line. A trailing space leaves `start` at the line's end, which gives the empty word
        // refused below.
        const std::string_view word = line.substr(start, space - start);
        if (word.empty()) return false;
        words.push_back(word);
        if (space == std::string_view::npos) return true;
        start = space + 1;
    }
}

template <class Number>
bool readNumber(std::string_view word, Number& value) {
    const char* end = word.data() + word.size();
    const auto result = engine::fromChars(word.data(), end, value);
    // The whole word must be used up: "12x" starts with a number but stops at the x, so it is
    // refused.
    return result.ec == std::errc{} && result.ptr == end;
}

// Serves one read() over one text. The lines and words are views into that text, which must stay
// alive until read() returns. Helpers that return false leave the reason in error_, and fail()
// adds the line number.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    GhostFileRead read() {
        GhostRun run;
        if (!formatLine() || !header("horse", 0, Limits::kMaxHorse, run.horse) ||
            !header("time", 1, Limits::kMaxCentiseconds, run.centiseconds)) {
            return fail();
        }
        int32_t count = 0;
        if (!header("samples", 2, static_cast<int32_t>(Limits::kMaxSamples), count)) return fail();
        // One sample every kSampleSeconds from 0 to the finish, and the finish itself.
        const auto covered = static_cast<int32_t>(
            std::floor(static_cast<float>(run.centiseconds) / (GhostRun::kSampleSeconds * 100.0f)));
        // With a tenth of a second between samples, a time of 16123 covers 1612 whole steps:
        // samples 0 to 1612 make 1613, and one more is allowed for the finish. Testing this before
        // the loop keeps a false count from reserving memory.
        if (count < covered + 1 || count > covered + 2) {
            error_ = std::to_string(count) + " samples do not fit a race of " +
                     std::to_string(run.centiseconds) + " hundredths";
            return fail();
        }
        run.samples.reserve(static_cast<size_t>(count));
        for (int32_t k = 0; k < count; ++k) {
            GhostSample sample;
            if (!sampleLine(sample)) return fail();
            run.samples.push_back(sample);
        }
        if (!nextLine() || line_ != "end") {
            if (error_.empty()) error_ = "the file is cut short: no \"end\" line";
            return fail();
        }
        // A newline right after "end" starts no further line, so "end" passes with or without it;
        // a blank line after it is refused.
        if (nextLine()) {
            error_ = "there is more after \"end\"";
            return fail();
        }
        return {std::move(run), {}};
    }

private:
    GhostFileRead fail() const {
        return {std::nullopt, "line " + std::to_string(number_) + ": " + error_};
    }

    // Gives the next line without its newline; the last line may lack one. False only at the end
    // of the text.
    bool nextLine() {
        if (position_ >= text_.size()) return false;
        const size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos) {
            line_ = text_.substr(position_);
            position_ = text_.size();
        } else {
            line_ = text_.substr(position_, end - position_);
            position_ = end + 1;
        }
        ++number_;
        return true;
    }

    bool expectLine(const char* what) {
        if (nextLine()) return true;
        error_ = std::string("the file is cut short: ") + what + " is missing";
        return false;
    }

    bool formatLine() {
        if (!expectLine("the format line")) return false;
        int version = 0;
        // Another kind of file and a ghost file of another version get different messages, so the
        // version is compared only once it has been read.
        if (!line_.starts_with(kFormatLine) ||
            !readNumber(line_.substr(kFormatLine.size()), version)) {
            error_ = "not a ghost file";
            return false;
        }
        if (version != Limits::kFormatVersion) {
            error_ = "a ghost file of format " + std::to_string(version) + ", this game reads " +
                     std::to_string(Limits::kFormatVersion);
            return false;
        }
        return true;
    }

    // Reads a line "name number" with both bounds allowed: "horse 1001" ends in "horse is 1001,
    // not 0 to 1000".
    bool header(const char* name, int32_t min, int32_t max, int32_t& value) {
        if (!expectLine(name)) return false;
        if (!splitWords(line_, words_) || words_.size() != 2 || words_[0] != name ||
            !readNumber(words_[1], value)) {
            error_ = std::string("expected \"") + name + " <number>\"";
            return false;
        }
        if (value < min || value > max) {
            error_ = std::string(name) + " is " + std::to_string(value) + ", not " +
                     std::to_string(min) + " to " + std::to_string(max);
            return false;
        }
        return true;
    }

    bool sampleLine(GhostSample& sample) {
        if (!expectLine("a sample")) return false;
        std::array<float, 5> values{};
        int jump = 0;
        // The word count is tested before any word is used; the && here and `read` in the loop
        // keep the indexing within words_.
        bool read = splitWords(line_, words_) && words_.size() == values.size() + 1 &&
                    readNumber(words_.back(), jump);
        for (size_t i = 0; read && i < values.size(); ++i) read = readNumber(words_[i], values[i]);
        if (!read) {
            error_ = "expected a sample: x y z yaw speed jump";
            return false;
        }
        for (size_t i = 0; i < 3; ++i) {
            // Written as "not within" rather than "greater than": a NaN fails every comparison, so
            // this form refuses it too. The speed test below is built the same way.
            if (!(std::abs(values[i]) <= Limits::kMaxCoordinate)) {
                error_ = "a position out of the world";
                return false;
            }
        }
        if (!(std::abs(values[3]) <= Limits::kMaxYaw) ||
            !(values[4] >= 0.0f && values[4] <= Limits::kMaxSpeed) || (jump != 0 && jump != 1)) {
            error_ = "a yaw, speed or jump out of its range";
            return false;
        }
        sample = {{values[0], values[1], values[2]}, values[3], values[4], jump == 1};
        return true;
    }

    std::string_view text_;
    size_t position_ = 0;
    std::string_view line_;
    int number_ = 0;
    std::vector<std::string_view> words_;
    std::string error_;
};

}  // namespace

// Writes the values as they are; the limits are tested when the text is read.
std::string writeGhostText(const GhostRun& run) {
    std::string text = std::string(kFormatLine) + std::to_string(Limits::kFormatVersion) + "\n";
    text += "horse " + std::to_string(run.horse) + "\n";
    text += "time " + std::to_string(run.centiseconds) + "\n";
    text += "samples " + std::to_string(run.samples.size()) + "\n";
    for (const GhostSample& s : run.samples) {
        text += number(s.position.x) + " " + number(s.position.y) + " " + number(s.position.z) +
                " " + number(s.yaw) + " " + number(s.speed) + (s.jump ? " 1\n" : " 0\n");
    }
    return text + "end\n";
}

GhostFileRead parseGhostText(std::string_view text) {
    // Text that does not come from a file meets the same size limit here.
    if (text.size() > Limits::kMaxBytes) return {std::nullopt, "larger than a ghost file can be"};
    return Reader(text).read();
}

GhostFileRead loadGhostFile(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes;
    std::string problem;
    if (!engine::readFileBytes(file, Limits::kMaxBytes, bytes, problem))
        return {std::nullopt, problem};
    // The bytes are read in place as characters. The run holds only numbers, so nothing points
    // into `bytes` after the return.
    GhostFileRead read =
        parseGhostText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!read.run) read.error = file.string() + ": " + read.error;
    return read;
}

std::string saveGhostFile(const GhostRun& run, const std::filesystem::path& file) {
    std::error_code error;
    // The error is not looked at: if the folder could not be made, the write below fails and its
    // message is returned.
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string text = writeGhostText(run);
    return engine::writeFileBytes(
        file, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

}  // namespace game
