/*
 * Opens a SQLite file directly, without the store, to run SQL on it or read one integer. The
 * constructor's connection serves the later calls until the destructor closes it, and errors
 * become gtest failures rather than exceptions.
 */
#include "tests/engine/store/RawDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace engine::store_test {

RawDatabase::RawDatabase(const std::filesystem::path& file) {
    const int code =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    EXPECT_EQ(code, SQLITE_OK) << sqlite3_errstr(code) << " opening " << file;
}

RawDatabase::~RawDatabase() {
    // Runs after a failed open too: SQLite usually hands out a handle even then, and closing null
    // does nothing.
    sqlite3_close(db_);
}

bool RawDatabase::execute(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    EXPECT_EQ(code, SQLITE_OK) << (message != nullptr ? message : "") << " running " << sql;
    sqlite3_free(message);
    return code == SQLITE_OK;
}

int64_t RawDatabase::queryInteger(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    } else {
        // A statement that runs but yields no row also ends here, and -1 is returned.
        ADD_FAILURE() << sqlite3_errmsg(db_) << " running " << sql;
    }
    sqlite3_finalize(statement);
    return value;
}

bool runSql(const std::filesystem::path& file, const char* sql) {
    return RawDatabase(file).execute(sql);
}

}  // namespace engine::store_test
