#include "engine/store/SqliteConnection.h"

#include <sqlite3.h>

#include <string>

namespace engine::store {

SqliteConnection::Opened SqliteConnection::open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        SqliteStatus status{code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        sqlite3_close(db);  // SQLite may hand back a handle even on failure
        return {nullptr, status};
    }
    sqlite3_extended_result_codes(db, 1);
    return {std::unique_ptr<SqliteConnection>(new SqliteConnection(db)), {}};
}

SqliteConnection::SqliteConnection(sqlite3* db) : db_(db) {}

// close_v2 rather than close: should a statement outlive the connection, the handle is freed when
// that statement is finalized instead of leaking.
SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
    sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

void SqliteConnection::keepFilesAsTheyAreOnClose() {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

SqliteStatus SqliteConnection::execute(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return {};
    SqliteStatus status{sqlite3_extended_errcode(db_), message != nullptr ? message : ""};
    sqlite3_free(message);
    return status;
}

SqliteStatement SqliteConnection::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {nullptr, lastError()};
    }
    return {statement, {}};
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

SqliteStatus SqliteConnection::lastError() const {
    return {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
}

}  // namespace engine::store
