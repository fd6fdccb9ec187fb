/*
 * Wraps one prepared statement as an owned handle plus the status of its last failure or finished
 * run. Calls go in a fixed order: bind the parameters, step through rows or call run(), read
 * columns only while nextRow() has just returned true, then reset before binding again. A null
 * handle marks a failed prepare: stepping and binding leave its status in place, so a caller can
 * check once at the end.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace engine::store {

SqliteStatement::SqliteStatement(sqlite3_stmt* statement, SqliteStatus status)
    : statement_(statement), status_(std::move(status)) {}

SqliteStatement::~SqliteStatement() {
    finalize();
}

// Nulling the source matters: its destructor still runs, and would otherwise finalize the handle
// this object now owns.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), status_(std::move(other.status_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old handle must go before it is overwritten, or it would leak and keep its
        // connection from closing.
        finalize();
        statement_ = std::exchange(other.statement_, nullptr);
        status_ = std::move(other.status_);
    }
    return *this;
}

void SqliteStatement::finalize() {
    sqlite3_finalize(statement_);  // a no-op on nullptr
    statement_ = nullptr;
}

bool SqliteStatement::nextRow() {
    if (statement_ == nullptr) return false;
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) {
        // Only the end of the rows clears an earlier failure; a returned row leaves the status as
        // it was.
        status_ = {};
    } else {
        sqlite3* db = sqlite3_db_handle(statement_);
        status_ = {code, sqlite3_errmsg(db), sqlite3_system_errno(db)};
    }
    return false;
}

SqliteStatus SqliteStatement::run() {
    if (statement_ != nullptr) status_ = {};
    while (nextRow()) {
    }
    SqliteStatus result = status_;
    reset();
    return result;
}

void SqliteStatement::reset() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);  // repeats the last step's error, already in status_
    // Resetting alone keeps bindings. Clearing them turns every parameter back to NULL and drops
    // the pointers to the caller's text, so each run must bind all its values again.
    sqlite3_clear_bindings(statement_);
}

SqliteStatus SqliteStatement::bindResult(int code) {
    // A later successful bind returns success but does not erase a failure stored here.
    if (code != SQLITE_OK) status_ = {code, sqlite3_errmsg(sqlite3_db_handle(statement_))};
    return code == SQLITE_OK ? SqliteStatus{} : status_;
}

SqliteStatus SqliteStatement::bind(int index, std::string_view text) {
    if (statement_ == nullptr) return status_;
    if (text.size() > static_cast<size_t>(INT_MAX))
        return status_ = {SQLITE_TOOBIG, "text too long"};
    // An empty view may have a null data pointer, which SQLite would bind as NULL, not as "".
    const char* bytes = text.data() != nullptr ? text.data() : "";
    // A null destructor is SQLITE_STATIC: no copy, hence the lifetime rule in the header.
    return bindResult(
        sqlite3_bind_text(statement_, index, bytes, static_cast<int>(text.size()), nullptr));
}

SqliteStatus SqliteStatement::bind(int index, int64_t value) {
    if (statement_ == nullptr) return status_;
    return bindResult(sqlite3_bind_int64(statement_, index, value));
}

// Ask for the type before reading the value: once SQLite has converted a column, its reported type
// is undefined.
SqliteStatement::ColumnType SqliteStatement::columnType(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return ColumnType::Integer;
        case SQLITE_FLOAT:
            return ColumnType::Real;
        case SQLITE_TEXT:
            return ColumnType::Text;
        case SQLITE_BLOB:
            return ColumnType::Blob;
        default:
            return ColumnType::Null;
    }
}

std::string_view SqliteStatement::columnText(int column) const {
    // sqlite3_column_bytes must come after sqlite3_column_text, which may convert the value.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    // NULL and empty text both give an empty view; columnType() tells them apart.
    if (text == nullptr || size <= 0) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(size)};
}

// SQLite converts other types instead of failing, so text such as 'abc' reads as 0; check
// columnType() first where that matters.
int64_t SqliteStatement::columnInteger(int column) const {
    return sqlite3_column_int64(statement_, column);
}

}  // namespace engine::store
