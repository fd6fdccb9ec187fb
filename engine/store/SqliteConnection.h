#pragma once
// One SQLite connection, owned. Keeps sqlite3.h out of every header of the store.

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/store/SqliteStatement.h"
#include "engine/store/SqliteStatus.h"

struct sqlite3;

namespace engine::store {

class SqliteConnection {
public:
    struct Opened {
        std::unique_ptr<SqliteConnection> connection;  // null when status is a failure
        SqliteStatus status;
    };

    // Opens `file` for reading and writing, creating it when missing. Nothing is read yet: a
    // file that is not a database only shows up at the first statement.
    static Opened open(const std::filesystem::path& file);

    // The last connection to close folds the write-ahead log back into the file, unless
    // keepFilesAsTheyAreOnClose() was called.
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
    void setBusyTimeout(std::chrono::milliseconds timeout);
    // Closing then writes nothing, so a file about to be moved aside keeps its bytes.
    void keepFilesAsTheyAreOnClose();

    // Runs one or more statements whose rows, if any, are ignored.
    SqliteStatus execute(const char* sql);
    SqliteStatement prepare(const char* sql);
    bool inTransaction() const;

private:
    explicit SqliteConnection(sqlite3* db);
    SqliteStatus lastError() const;

    sqlite3* db_;
};

}  // namespace engine::store
