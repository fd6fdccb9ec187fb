#pragma once
// A plain SQLite connection for tests: crafts files the store must cope with, and holds locks
// the store must wait for. Failures are reported as test failures.

#include <cstdint>
#include <filesystem>

struct sqlite3;

namespace engine::store_test {

class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs statements; returns false (after recording a test failure) when one fails.
    bool execute(const char* sql);
    // The first column of the first row `sql` returns; -1 (after a test failure) without one.
    int64_t queryInteger(const char* sql);

private:
    sqlite3* db_ = nullptr;
};

// Opens `file`, runs `sql` and closes it again.
bool runSql(const std::filesystem::path& file, const char* sql);

}  // namespace engine::store_test
