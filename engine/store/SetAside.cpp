#include "engine/store/SetAside.h"

#include <ctime>
#include <system_error>

namespace engine::store {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxAttempts = 1000;

std::string utcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool isFree(const fs::path& candidate) {
    if (isThere(candidate)) return false;
    for (std::string_view suffix : kCompanionSuffixes) {
        if (isThere(withSuffix(candidate, suffix))) return false;
    }
    return true;
}

// The store's folder belongs to the game alone, so nothing else races for the name between this
// check and the rename.
std::optional<fs::path> freeName(const fs::path& file, std::string_view why,
                                 const std::string& stamp) {
    const fs::path base = withSuffix(file, "." + std::string(why) + "-" + stamp);
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        fs::path candidate = attempt == 1 ? base : withSuffix(base, "-" + std::to_string(attempt));
        if (isFree(candidate)) return candidate;
    }
    return std::nullopt;
}

// Why a companion could not be moved; empty when each one that exists was.
template <size_t N>
std::string moveCompanions(const fs::path& file, const fs::path& target,
                           const std::array<std::string_view, N>& suffixes) {
    for (std::string_view suffix : suffixes) {
        const fs::path companion = withSuffix(file, suffix);
        if (!isThere(companion)) continue;
        std::error_code error;
        fs::rename(companion, withSuffix(target, suffix), error);
        if (error) return "cannot move '" + companion.string() + "': " + error.message();
    }
    return {};
}

}  // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// symlink_status, so that even a dangling link counts.
bool isThere(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

SetAsideResult setAsideDamagedFile(const fs::path& file,
                                   std::chrono::system_clock::time_point when) {
    const std::optional<fs::path> target = freeName(file, "damaged", utcStamp(when));
    if (!target) return {std::nullopt, "no free name to move it to"};
    std::error_code error;
    // Companions left without their file are set aside alone, under the name the file would have.
    if (isThere(file)) fs::rename(file, *target, error);
    if (error) return {std::nullopt, "cannot rename it: " + error.message()};
    // The damaged file is out of the way; a companion left behind would be read as the new
    // file's log, so failing here fails the whole set-aside.
    if (std::string failed = moveCompanions(file, *target, kCompanionSuffixes); !failed.empty()) {
        return {std::nullopt, "moved it to '" + target->string() + "' but " + failed};
    }
    return {*target, {}};
}

SetAsideResult setAsideLog(const fs::path& file, std::chrono::system_clock::time_point when) {
    const std::optional<fs::path> target = freeName(file, "foreign", utcStamp(when));
    if (!target) return {std::nullopt, "no free name to move it to"};
    constexpr std::array<std::string_view, 2> kLog = {"-wal", "-shm"};
    if (std::string failed = moveCompanions(file, *target, kLog); !failed.empty()) {
        return {std::nullopt, failed};
    }
    return {withSuffix(*target, "-wal"), {}};
}

}  // namespace engine::store
