#pragma once
// One SQLite connection, owned. Keeps sqlite3.h out of every header of the store.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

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

    enum class Access {
        ReadWrite,  // creates the file when missing; SQLite falls back to reading a protected file
        ReadOnly,   // never writes the file; a database in WAL mode still needs its -shm
        // Reads the main file alone, as if nothing else could change it: no locks, no -wal, no
        // -shm, so it works in a folder that cannot be written, and never touches a byte.
        Immutable,
    };

    // Opens `file`. Nothing is read yet: a file that is not a database only shows up at the
    // first statement.
    static Opened open(const std::filesystem::path& file, Access access = Access::ReadWrite);
    // A read-only database over `bytes`, which must outlive the connection. Touches no file.
    static Opened openCopy(std::string& bytes);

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
    // True when SQLite opened the file for reading only, whatever was asked for.
    bool isReadOnly() const;

private:
    explicit SqliteConnection(sqlite3* db);
    static Opened openWith(const std::string& name, int flags);
    SqliteStatus lastError() const;

    sqlite3* db_;
};

}  // namespace engine::store
