#pragma once
// The settings table inside one SQLite file: decides at open whether the file is a readable
// store, loads it, brings an older format up to date, and writes changes as single durable
// transactions.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/SqliteConnection.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/SqliteStatus.h"

namespace engine::store {

// Transparent comparison, so lookups by string_view allocate nothing.
using SettingsMap = std::map<std::string, int32_t, std::less<>>;

// What the next flush still has to write.
struct PendingChanges {
    bool deleteAll = false;  // empty the table before writing `writes`
    SettingsMap writes;

    bool empty() const { return !deleteAll && writes.empty(); }
};

// What a readable file holds.
struct StoredFile {
    int64_t version = 0;
    bool isEmpty = false;         // no schema at all: a new file
    bool settingsUnread = false;  // a newer format whose settings this game cannot read
    SettingsMap values;
};

// Why the current row of a `SELECT key, value` is not a sound setting (a text key and an integer
// value that fits 32 bits); nullopt when it is.
std::optional<std::string> whyRowIsUnsound(const SqliteStatement& row);

class StoreDatabase {
public:
    enum class Health {
        Ready,       // read, and ready for writing
        ReadOnly,    // read, but it cannot or must not be written: a protected file or folder, or
                     // a format newer than this game knows
        Damaged,     // not a readable store: its bytes are the problem, so it should be set aside
        Unusable,    // could not be opened, read or prepared for writing; the file may well be fine
        ForeignLog,  // the log beside it belongs to another store: it should be set aside
    };

    // The format this game writes, kept in SQLite's user_version. 0 is the first layout, which
    // had no number; 2 added the store's identity (StoreIdentity.h). A file of an older format is
    // brought up to this one at open.
    static constexpr int64_t kFormatVersion = 2;

    struct Opened {
        Health health = Health::Unusable;
        std::unique_ptr<StoreDatabase> database;  // only when Ready
        SettingsMap values;                       // what was stored, when it could be read
        std::string problem;                      // why the file is not Ready
        bool newerFormat = false;                 // ReadOnly because a newer game wrote it
        bool settingsUnread = false;              // ... in a layout this game cannot read
        bool noRoom = false;                      // ReadOnly because the disk is full
    };

    // Checks and loads `file`; a missing or 0-byte file becomes an empty store. A file that does
    // not come out Ready is closed without writing to it, so it keeps the bytes it had (beyond
    // SQLite's own recovery of a crashed transaction). A file that cannot be written, or read on
    // a full disk, is read without writing anything beside it, as long as no log waits to be
    // folded into it. A log that belongs to another store is not applied.
    static Opened open(const std::filesystem::path& file);
    // Reads `file` without writing it or anything beside it, ReadOnly at best; a log beside it
    // that belongs to another store is not applied. `whyNotWritable` goes into the problem.
    static Opened openReadOnly(const std::filesystem::path& file, std::string whyNotWritable);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Writes `changes` in one transaction: all of them reach the disk, or none.
    SqliteStatus write(const PendingChanges& changes);

private:
    explicit StoreDatabase(std::unique_ptr<SqliteConnection> connection);
    static Opened openOnAFullDisk(const std::filesystem::path& file, std::string problem);
    static std::optional<Opened> keepUnwritten(SqliteConnection& connection, StoredFile& stored);
    static Opened readyForWriting(std::unique_ptr<SqliteConnection> connection, StoredFile stored);
    SqliteStatus prepareStatements();
    SqliteStatus writeInTransaction(const PendingChanges& changes);

    // Declared first so that it outlives the statements below.
    std::unique_ptr<SqliteConnection> connection_;
    SqliteStatement begin_{nullptr, {}};
    SqliteStatement deleteAll_{nullptr, {}};
    SqliteStatement upsert_{nullptr, {}};
    SqliteStatement countFlush_{nullptr, {}};
    SqliteStatement commit_{nullptr, {}};
    SqliteStatement rollback_{nullptr, {}};
};

}  // namespace engine::store
