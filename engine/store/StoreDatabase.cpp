#include "engine/store/StoreDatabase.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/store/SetAside.h"
#include "engine/store/StoreIdentity.h"

namespace engine::store {

namespace {

using namespace std::chrono_literals;

// No STRICT table and no UPSERT clause: both need SQLite versions newer than some phones ship.
// The types are checked on every load instead.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// Long enough to ride out another connection's commit, short enough not to stall a frame badly;
// a flush that still finds the file locked fails and keeps its changes for the next one.
constexpr auto kBusyTimeout = 100ms;

struct ColumnShape {
    std::string_view name;
    std::string_view declaredType;
    int64_t primaryKeyPosition;  // 0 when not part of the primary key
};
constexpr std::array<ColumnShape, 2> kColumns = {{{"key", "TEXT", 1}, {"value", "INTEGER", 0}}};

// Why a file is not a readable store.
struct Problem {
    bool damaged;
    std::string reason;
    bool aboutAccess = false;  // the file or its folder cannot be written
    bool aboutSpace = false;   // the disk is full
};

Problem problemFrom(const SqliteStatus& status) {
    return {status.isDamage(), status.message, status.isAboutAccess(), status.isAboutSpace()};
}
Problem damage(std::string reason) {
    return {true, std::move(reason)};
}

// quick_check walks every page: it finds damage in places a plain read of the table never visits.
std::optional<Problem> checkIntegrity(SqliteConnection& connection) {
    SqliteStatement check = connection.prepare("PRAGMA quick_check");
    std::optional<std::string> firstFinding;
    while (check.nextRow()) {
        if (!firstFinding) firstFinding = std::string(check.columnText(0));
    }
    if (!check.status().ok()) return problemFrom(check.status());
    if (firstFinding && *firstFinding != "ok") return damage("quick_check: " + *firstFinding);
    return std::nullopt;
}

std::optional<Problem> readInteger(SqliteConnection& connection, const char* sql, int64_t& value) {
    SqliteStatement query = connection.prepare(sql);
    const bool found = query.nextRow();
    if (!query.status().ok()) return problemFrom(query.status());
    value = found ? query.columnInteger(0) : 0;
    return std::nullopt;
}

// SQLite reads the bytes missing from a page cut short as zeros and quick_check passes, yet a
// value whose bytes were in the missing tail reads wrong. SQLite only ever writes whole pages.
std::optional<Problem> checkWholePages(SqliteConnection& connection,
                                       const std::filesystem::path& file) {
    int64_t pageSize = 0;
    if (auto problem = readInteger(connection, "PRAGMA page_size", pageSize)) return problem;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error || pageSize <= 0) return std::nullopt;
    if (size % static_cast<uintmax_t>(pageSize) == 0) return std::nullopt;
    return damage("it is " + std::to_string(size) + " bytes, not a whole number of " +
                  std::to_string(pageSize) + "-byte pages: cut short or added to");
}

std::optional<Problem> checkColumns(SqliteConnection& connection) {
    // table_info rows: cid, name, type, notnull, dflt_value, pk.
    SqliteStatement query = connection.prepare("PRAGMA table_info(settings)");
    size_t count = 0;
    bool matches = true;
    while (query.nextRow()) {
        if (count < kColumns.size()) {
            const ColumnShape& expected = kColumns[count];
            matches = matches && query.columnText(1) == expected.name &&
                      query.columnText(2) == expected.declaredType &&
                      query.columnInteger(5) == expected.primaryKeyPosition;
        }
        ++count;
    }
    if (!query.status().ok()) return problemFrom(query.status());
    if (count == 0) return damage("no settings table");
    // A view or a table without the primary key fails here too: neither has column pk set.
    if (!matches || count != kColumns.size()) return damage("settings is not the expected table");
    return std::nullopt;
}

// A brand-new file holds no schema at all; a crash while it was being set up leaves the same.
std::optional<Problem> checkSchema(SqliteConnection& connection, bool& isEmpty) {
    int64_t objects = 0;
    if (auto problem = readInteger(connection, "SELECT count(*) FROM sqlite_master", objects)) {
        return problem;
    }
    isEmpty = objects == 0;
    if (isEmpty) return std::nullopt;
    return checkColumns(connection);
}

std::optional<Problem> readValues(SqliteConnection& connection, SettingsMap& values) {
    SqliteStatement rows = connection.prepare("SELECT key, value FROM settings");
    while (rows.nextRow()) {
        if (std::optional<std::string> why = whyRowIsUnsound(rows)) {
            const bool named = rows.columnType(0) == SqliteStatement::ColumnType::Text;
            return damage(named ? "'" + std::string(rows.columnText(0)) + "': " + *why : *why);
        }
        values.insert_or_assign(std::string(rows.columnText(0)),
                                static_cast<int32_t>(rows.columnInteger(1)));
    }
    if (!rows.status().ok()) return problemFrom(rows.status());
    return std::nullopt;
}

constexpr int64_t kFirstFormatWithIdentity = 2;

// A file this game may write must say which store it is, or its log could not be told from
// another store's.
std::optional<Problem> checkIdentity(SqliteConnection& connection, int64_t version) {
    if (version < kFirstFormatWithIdentity || version > StoreDatabase::kFormatVersion) {
        return std::nullopt;
    }
    const IdentityRead read = readIdentity(connection);
    if (!read.status.ok()) return problemFrom(read.status);
    if (!read.identity) return damage("store_identity does not hold one row");
    return std::nullopt;
}

std::optional<Problem> readTable(SqliteConnection& connection, StoredFile& stored) {
    if (auto problem = checkSchema(connection, stored.isEmpty)) return problem;
    if (stored.isEmpty) return std::nullopt;
    if (auto problem = readValues(connection, stored.values)) return problem;
    return checkIdentity(connection, stored.version);
}

// Only reads: a file that turns out damaged must be set aside with the bytes it had.
std::optional<Problem> readStore(SqliteConnection& connection, const std::filesystem::path& file,
                                 StoredFile& stored) {
    if (auto problem = checkIntegrity(connection)) return problem;
    if (auto problem = checkWholePages(connection, file)) return problem;
    if (auto problem = readInteger(connection, "PRAGMA user_version", stored.version)) {
        return problem;
    }
    std::optional<Problem> problem = readTable(connection, stored);
    // A newer game may have changed the layout: what this one cannot read is not damage, and
    // the file is never written, so nothing of it is lost.
    if (problem && problem->damaged && stored.version > StoreDatabase::kFormatVersion) {
        stored.values.clear();
        stored.settingsUnread = true;
        return std::nullopt;
    }
    return problem;
}

// Steps from format N to N + 1, run inside the transaction that sets the new user_version.
// Format 0 had the same table, but a file may not have it yet.
constexpr std::array<const char*, StoreDatabase::kFormatVersion> kMigrations = {kCreateTable,
                                                                                kCreateIdentity};

SqliteStatus migrate(SqliteConnection& connection, int64_t fromVersion) {
    for (auto version = static_cast<size_t>(std::max<int64_t>(fromVersion, 0));
         version < kMigrations.size(); ++version) {
        if (SqliteStatus status = connection.execute(kMigrations[version]); !status.ok()) {
            return status;
        }
    }
    const std::string setVersion =
        "PRAGMA user_version=" + std::to_string(StoreDatabase::kFormatVersion);
    if (SqliteStatus status = connection.execute(setVersion.c_str()); !status.ok()) return status;
    return connection.execute("COMMIT");
}

// All steps or none: a crash halfway leaves the old format, which the next start migrates again.
SqliteStatus migrateInOneTransaction(SqliteConnection& connection, int64_t fromVersion) {
    if (SqliteStatus status = connection.execute("BEGIN IMMEDIATE"); !status.ok()) return status;
    SqliteStatus status = migrate(connection, fromVersion);
    if (!status.ok() && connection.inTransaction()) connection.execute("ROLLBACK");
    return status;
}

// WAL: a commit appends to the log and syncs it once, and a crash at any point leaves the log
// ending at the last complete commit. synchronous=FULL syncs the log at every commit, so a flush
// that returned true survives a power cut as well (NORMAL would only keep it atomic).
//
// In a browser's page the file lives in memory and the browser's storage keeps whole copies of
// the folder, taken between flushes. A rollback journal is gone again when its commit ends, so
// each copy is one file that holds every flush; and the page's file locks, which WAL's shared
// index relies on between connections, lock nothing there. A -wal found beside the file is still
// checked as on the desktop, and folded in when it is the file's own.
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

SqliteStatus prepareForWriting(SqliteConnection& connection, const StoredFile& stored) {
    for (const char* sql : {"PRAGMA synchronous=FULL", kJournalMode}) {
        if (SqliteStatus status = connection.execute(sql); !status.ok()) return status;
    }
    if (stored.isEmpty || stored.version < StoreDatabase::kFormatVersion) {
        return migrateInOneTransaction(connection, stored.isEmpty ? 0 : stored.version);
    }
    return {};
}

StoreDatabase::Opened notReady(SqliteConnection& connection, StoreDatabase::Health health,
                               std::string problem, SettingsMap values = {}) {
    connection.keepFilesAsTheyAreOnClose();
    return {health, nullptr, std::move(values), std::move(problem)};
}

StoreDatabase::Opened readOnlyFrom(StoredFile& stored, std::string problem) {
    StoreDatabase::Opened opened{StoreDatabase::Health::ReadOnly, nullptr, std::move(stored.values),
                                 std::move(problem)};
    opened.newerFormat = stored.version > StoreDatabase::kFormatVersion;
    opened.settingsUnread = stored.settingsUnread;
    return opened;
}

bool hasLogToFold(const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(withSuffix(file, "-wal"), error);
    return !error && size > 0;
}

// Something other than a file in its place cannot be opened at all, however it is set up.
std::optional<std::string> whyNotAFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::directory) return "a folder is in its place";
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return "it is not a regular file";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> whyRowIsUnsound(const SqliteStatement& row) {
    using Type = SqliteStatement::ColumnType;
    if (row.columnType(0) != Type::Text) return "the key is not text";
    if (row.columnType(1) != Type::Integer) return "the value is no integer";
    const int64_t value = row.columnInteger(1);
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return "the value is outside 32 bits: " + std::to_string(value);
    }
    return std::nullopt;
}

StoreDatabase::Opened StoreDatabase::open(const std::filesystem::path& file) {
    if (std::optional<std::string> why = whyNotAFile(file)) {
        return {Health::Damaged, nullptr, {}, *why};
    }
    SqliteConnection::Opened opened = SqliteConnection::open(file);
    if (!opened.status.ok()) {
        if (opened.status.isAboutAccess() && std::filesystem::exists(file)) {
            return openReadOnly(file, opened.status.message);
        }
        return {Health::Unusable, nullptr, {}, opened.status.message};
    }
    SqliteConnection& connection = *opened.connection;
    connection.setBusyTimeout(kBusyTimeout);
    // Before anything is read through it: another store's log would pass every check below.
    if (hasLogToFold(file)) {
        if (std::optional<std::string> foreign = whyLogIsForeign(connection, file)) {
            return notReady(connection, Health::ForeignLog, *foreign);
        }
    }

    StoredFile stored;
    if (auto problem = readStore(connection, file, stored)) {
        if (problem->aboutAccess || problem->aboutSpace) {
            connection.keepFilesAsTheyAreOnClose();
            opened.connection.reset();
            if (problem->aboutSpace) return openOnAFullDisk(file, problem->reason);
            return openReadOnly(file, problem->reason);
        }
        return notReady(connection, problem->damaged ? Health::Damaged : Health::Unusable,
                        problem->reason);
    }
    if (std::optional<Opened> kept = keepUnwritten(connection, stored)) return std::move(*kept);
    return readyForWriting(std::move(opened.connection), std::move(stored));
}

// A file SQLite could only open for reading, or one a newer game wrote: never written.
std::optional<StoreDatabase::Opened> StoreDatabase::keepUnwritten(SqliteConnection& connection,
                                                                  StoredFile& stored) {
    if (connection.isReadOnly()) {
        connection.keepFilesAsTheyAreOnClose();
        return readOnlyFrom(stored, "the file is read-only");
    }
    if (stored.version <= kFormatVersion) return std::nullopt;
    connection.keepFilesAsTheyAreOnClose();
    return readOnlyFrom(stored, "its format " + std::to_string(stored.version) +
                                    " is newer than this game's " + std::to_string(kFormatVersion));
}

// The file has proved readable: a failure from here on is about writing, never damage, and the
// values read are still worth serving from memory.
StoreDatabase::Opened StoreDatabase::readyForWriting(std::unique_ptr<SqliteConnection> connection,
                                                     StoredFile stored) {
    if (SqliteStatus status = prepareForWriting(*connection, stored); !status.ok()) {
        if (status.isAboutSpace() || status.isAboutAccess()) {
            Opened readOnly =
                notReady(*connection, Health::ReadOnly,
                         "it cannot be written (" + status.message + ")", std::move(stored.values));
            readOnly.noRoom = status.isAboutSpace();
            return readOnly;
        }
        return notReady(*connection, Health::Unusable, status.message, std::move(stored.values));
    }
    std::unique_ptr<StoreDatabase> database(new StoreDatabase(std::move(connection)));
    if (SqliteStatus status = database->prepareStatements(); !status.ok()) {
        return notReady(*database->connection_, Health::Unusable, status.message,
                        std::move(stored.values));
    }
    return {Health::Ready, std::move(database), std::move(stored.values), {}};
}

// A WAL-mode file can only be read with its -shm, which needs a folder that can be written; the
// main file alone holds every flush once its log has been folded in, which the last connection
// to close does.
StoreDatabase::Opened StoreDatabase::openReadOnly(const std::filesystem::path& file,
                                                  std::string whyNotWritable) {
    std::optional<Problem> problem;
    // Another store's log cannot be moved aside from here: the main file alone is read instead.
    std::optional<std::string> foreignLog;
    const bool logToFold = hasLogToFold(file);
    for (auto access : {SqliteConnection::Access::ReadOnly, SqliteConnection::Access::Immutable}) {
        if (access == SqliteConnection::Access::Immutable && logToFold && !foreignLog) {
            break;
        }
        SqliteConnection::Opened opened = SqliteConnection::open(file, access);
        if (!opened.status.ok()) {
            problem = problemFrom(opened.status);
            continue;
        }
        opened.connection->keepFilesAsTheyAreOnClose();
        if (access == SqliteConnection::Access::ReadOnly && logToFold) {
            foreignLog = whyLogIsForeign(*opened.connection, file);
            if (foreignLog) continue;
        }
        StoredFile stored;
        problem = readStore(*opened.connection, file, stored);
        const std::string unapplied =
            foreignLog ? "; its -wal is not its own (" + *foreignLog + ") and is not applied" : "";
        if (!problem) {
            return readOnlyFrom(stored,
                                "it cannot be written (" + whyNotWritable + ")" + unapplied);
        }
        if (problem->damaged) return {Health::Damaged, nullptr, {}, problem->reason};
    }
    return {Health::Unusable,
            nullptr,
            {},
            "it cannot be written (" + whyNotWritable + ") nor read without writing (" +
                (problem ? problem->reason : std::string("its log waits to be folded in")) + ")"};
}

// Not even the log's shared memory fits: the file is read as it lies, and the disk is named.
StoreDatabase::Opened StoreDatabase::openOnAFullDisk(const std::filesystem::path& file,
                                                     std::string problem) {
    Opened opened = openReadOnly(file, problem);
    opened.noRoom = opened.health == Health::ReadOnly;
    return opened;
}

StoreDatabase::StoreDatabase(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)) {}

StoreDatabase::~StoreDatabase() = default;

SqliteStatus StoreDatabase::prepareStatements() {
    // IMMEDIATE takes the write lock up front, so the transaction cannot fail halfway for want of
    // it. Keys and values only ever travel as bound parameters.
    begin_ = connection_->prepare("BEGIN IMMEDIATE");
    deleteAll_ = connection_->prepare("DELETE FROM settings");
    upsert_ = connection_->prepare("INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
    countFlush_ = connection_->prepare(kCountFlush);
    commit_ = connection_->prepare("COMMIT");
    rollback_ = connection_->prepare("ROLLBACK");
    for (const SqliteStatement* statement :
         {&begin_, &deleteAll_, &upsert_, &countFlush_, &commit_, &rollback_}) {
        if (!statement->status().ok()) return statement->status();
    }
    return {};
}

SqliteStatus StoreDatabase::write(const PendingChanges& changes) {
    SqliteStatus status = writeInTransaction(changes);
    // A failed COMMIT can leave the transaction open; end it so the file keeps the last flush.
    if (!status.ok() && connection_->inTransaction()) rollback_.run();
    return status;
}

SqliteStatus StoreDatabase::writeInTransaction(const PendingChanges& changes) {
    if (SqliteStatus status = begin_.run(); !status.ok()) return status;
    if (changes.deleteAll) {
        if (SqliteStatus status = deleteAll_.run(); !status.ok()) return status;
    }
    for (const auto& [key, value] : changes.writes) {
        if (SqliteStatus status = upsert_.bind(1, key); !status.ok()) return status;
        if (SqliteStatus status = upsert_.bind(2, int64_t{value}); !status.ok()) return status;
        if (SqliteStatus status = upsert_.run(); !status.ok()) return status;
    }
    // Every transaction carries the identity: the log of each one says whose it is.
    if (SqliteStatus status = countFlush_.run(); !status.ok()) return status;
    return commit_.run();
}

}  // namespace engine::store
