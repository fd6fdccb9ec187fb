#pragma once
// One prepared SQLite statement, owned. A statement that failed to prepare still exists: it
// yields no rows and its status() says why, so callers check once, after use.

#include <cstdint>
#include <string_view>

#include "engine/store/SqliteStatus.h"

struct sqlite3_stmt;

namespace engine::store {

class SqliteStatement {
public:
    enum class ColumnType { Integer, Real, Text, Blob, Null };

    SqliteStatement(sqlite3_stmt* statement, SqliteStatus status);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The last failure, or success.
    const SqliteStatus& status() const { return status_; }

    // Steps to the next row: true when one is ready, false when done or failed (see status()).
    bool nextRow();
    // Runs a statement that returns no rows, then resets it for the next run.
    SqliteStatus run();
    // Rewinds the statement and clears its bindings.
    void reset();

    // Parameters are 1-based. The text must stay alive until the statement is reset.
    SqliteStatus bind(int index, std::string_view text);
    SqliteStatus bind(int index, int64_t value);

    // Columns of the current row are 0-based.
    ColumnType columnType(int column) const;
    // Valid until the next step or reset; may contain NUL bytes.
    std::string_view columnText(int column) const;
    int64_t columnInteger(int column) const;

private:
    void finalize();
    SqliteStatus bindResult(int code);

    sqlite3_stmt* statement_ = nullptr;
    SqliteStatus status_;
};

}  // namespace engine::store
