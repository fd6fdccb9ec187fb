#include "engine/store/SqliteConnection.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace engine::store {

namespace {

// Header bytes that say the database keeps a write-ahead log (2) or a rollback journal (1).
constexpr size_t kWriteVersionOffset = 18;
constexpr size_t kReadVersionOffset = 19;

// A path as a URI, so that query parameters can follow it; every byte that could end the path
// part of the URI is escaped.
std::string fileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char byte : file.string()) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '/' || byte == '.' ||
                           byte == '-' || byte == '_' || byte == '~';
        if (plain) {
            uri += static_cast<char>(byte);
        } else {
            char escaped[4] = {};
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri;
}

}  // namespace

SqliteConnection::Opened SqliteConnection::open(const std::filesystem::path& file, Access access) {
    switch (access) {
        case Access::ReadWrite:
            return openWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        case Access::ReadOnly:
            return openWith(file.string(), SQLITE_OPEN_READONLY);
        case Access::Immutable:
            return openWith(fileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    return {nullptr, {SQLITE_MISUSE, "unknown access"}};
}

SqliteConnection::Opened SqliteConnection::openCopy(std::string& bytes) {
    Opened opened = openWith(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!opened.status.ok()) return opened;
    // An in-memory database keeps no log: read a copy of a WAL-mode file as a journal-mode one.
    if (bytes.size() > kReadVersionOffset) {
        for (size_t offset : {kWriteVersionOffset, kReadVersionOffset}) {
            if (bytes[offset] == 2) bytes[offset] = 1;
        }
    }
    sqlite3* db = opened.connection->db_;
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    const int code = sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(bytes.data()),
                                         size, size, SQLITE_DESERIALIZE_READONLY);
    if (code != SQLITE_OK) return {nullptr, {code, sqlite3_errstr(code)}};
    return opened;
}

SqliteConnection::Opened SqliteConnection::openWith(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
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
    SqliteStatus status{sqlite3_extended_errcode(db_), message != nullptr ? message : "",
                        sqlite3_system_errno(db_)};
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

bool SqliteConnection::isReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

SqliteStatus SqliteConnection::lastError() const {
    return {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), sqlite3_system_errno(db_)};
}

}  // namespace engine::store
