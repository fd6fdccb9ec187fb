#include "engine/store/StoreDatabase.h"

#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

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
};

Problem problemFrom(const SqliteStatus& status) {
    return {status.isDamage(), status.message};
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

std::optional<Problem> countSchemaObjects(SqliteConnection& connection, int64_t& count) {
    SqliteStatement query = connection.prepare("SELECT count(*) FROM sqlite_master");
    const bool found = query.nextRow();
    if (!query.status().ok()) return problemFrom(query.status());
    count = found ? query.columnInteger(0) : 0;
    return std::nullopt;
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
    if (auto problem = countSchemaObjects(connection, objects)) return problem;
    isEmpty = objects == 0;
    if (isEmpty) return std::nullopt;
    return checkColumns(connection);
}

std::optional<Problem> checkRow(const SqliteStatement& row) {
    using Type = SqliteStatement::ColumnType;
    if (row.columnType(0) != Type::Text) return damage("a key is not text");
    const std::string key(row.columnText(0));
    if (row.columnType(1) != Type::Integer) return damage("value of '" + key + "' is no integer");
    const int64_t value = row.columnInteger(1);
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return damage("value of '" + key + "' is outside 32 bits: " + std::to_string(value));
    }
    return std::nullopt;
}

std::optional<Problem> readValues(SqliteConnection& connection, SettingsMap& values) {
    SqliteStatement rows = connection.prepare("SELECT key, value FROM settings");
    while (rows.nextRow()) {
        if (auto problem = checkRow(rows)) return problem;
        values.insert_or_assign(std::string(rows.columnText(0)),
                                static_cast<int32_t>(rows.columnInteger(1)));
    }
    if (!rows.status().ok()) return problemFrom(rows.status());
    return std::nullopt;
}

// Only reads: a file that turns out damaged must be set aside with the bytes it had.
std::optional<Problem> readStore(SqliteConnection& connection, SettingsMap& values) {
    if (auto problem = checkIntegrity(connection)) return problem;
    bool isEmpty = false;
    if (auto problem = checkSchema(connection, isEmpty)) return problem;
    if (isEmpty) return std::nullopt;
    return readValues(connection, values);
}

// WAL: a commit appends to the log and syncs it once, and a crash at any point leaves the log
// ending at the last complete commit. synchronous=FULL syncs the log at every commit, so a flush
// that returned true survives a power cut as well (NORMAL would only keep it atomic).
SqliteStatus prepareForWriting(SqliteConnection& connection) {
    for (const char* sql : {"PRAGMA synchronous=FULL", "PRAGMA journal_mode=WAL", kCreateTable}) {
        if (SqliteStatus status = connection.execute(sql); !status.ok()) return status;
    }
    return {};
}

StoreDatabase::Opened notReady(SqliteConnection& connection, StoreDatabase::Health health,
                               std::string problem, SettingsMap values = {}) {
    connection.keepFilesAsTheyAreOnClose();
    return {health, nullptr, std::move(values), std::move(problem)};
}

}  // namespace

StoreDatabase::Opened StoreDatabase::open(const std::filesystem::path& file) {
    SqliteConnection::Opened opened = SqliteConnection::open(file);
    if (!opened.status.ok()) return {Health::Unusable, nullptr, {}, opened.status.message};
    SqliteConnection& connection = *opened.connection;
    connection.setBusyTimeout(kBusyTimeout);

    SettingsMap values;
    if (auto problem = readStore(connection, values)) {
        return notReady(connection, problem->damaged ? Health::Damaged : Health::Unusable,
                        problem->reason);
    }
    // From here on the file has proved readable: a failure is about writing, never damage, and
    // the values read are still worth serving from memory.
    if (SqliteStatus status = prepareForWriting(connection); !status.ok()) {
        return notReady(connection, Health::Unusable, status.message, std::move(values));
    }
    std::unique_ptr<StoreDatabase> database(new StoreDatabase(std::move(opened.connection)));
    if (SqliteStatus status = database->prepareStatements(); !status.ok()) {
        return notReady(*database->connection_, Health::Unusable, status.message,
                        std::move(values));
    }
    return {Health::Ready, std::move(database), std::move(values), {}};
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
    commit_ = connection_->prepare("COMMIT");
    rollback_ = connection_->prepare("ROLLBACK");
    for (const SqliteStatement* statement :
         {&begin_, &deleteAll_, &upsert_, &commit_, &rollback_}) {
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
    return commit_.run();
}

}  // namespace engine::store
