#include "engine/store/StoreIdentity.h"

#include <utility>
#include <vector>

#include "engine/store/Salvage.h"

namespace engine::store {

namespace {

// Rows as text, whatever their types: only whether two reads agree matters here.
using Rows = std::vector<std::pair<std::string, std::string>>;

std::optional<Rows> settingsRows(SqliteConnection& connection) {
    SqliteStatement query = connection.prepare("SELECT key, value FROM settings ORDER BY key");
    Rows rows;
    while (query.nextRow()) rows.emplace_back(query.columnText(0), query.columnText(1));
    if (!query.status().ok()) return std::nullopt;
    return rows;
}

std::optional<std::string> compareWithTheFile(SqliteConnection& throughLog,
                                              SqliteConnection& alone) {
    const IdentityRead own = readIdentity(alone);
    if (!own.identity) return std::nullopt;

    const IdentityRead logged = readIdentity(throughLog);
    // Not being able to read for want of room or access says nothing about whose log it is.
    if (!logged.status.ok() && !logged.status.isDamage()) return std::nullopt;
    if (!logged.identity) return "it would leave the store without its identity";
    if (logged.identity->id != own.identity->id) return "it belongs to another store";
    if (logged.identity->flushes < own.identity->flushes) {
        return "it holds older flushes than the file";
    }
    if (logged.identity->flushes == own.identity->flushes &&
        settingsRows(throughLog) != settingsRows(alone)) {
        return "it changes the settings without a flush of this store";
    }
    return std::nullopt;
}

}  // namespace

IdentityRead readIdentity(SqliteConnection& connection) {
    SqliteStatement query = connection.prepare("SELECT id, flushes FROM store_identity");
    IdentityRead read;
    size_t rows = 0;
    while (query.nextRow()) {
        ++rows;
        read.identity = StoreIdentity{query.columnInteger(0), query.columnInteger(1)};
    }
    read.status = query.status();
    if (!read.status.ok() || rows != 1) read.identity.reset();
    return read;
}

std::optional<std::string> whyLogIsForeign(SqliteConnection& throughLog,
                                           const std::filesystem::path& file) {
    // The main file alone, from a copy in memory: a connection to the file would read the log.
    std::string bytes;
    if (readStoreFile(file, bytes)) return std::nullopt;
    SqliteConnection::Opened alone = SqliteConnection::openCopy(bytes);
    if (!alone.status.ok()) return std::nullopt;
    // One snapshot through the log, so that a flush of another process in between cannot make
    // the identity and the settings disagree.
    if (!throughLog.execute("BEGIN").ok()) return std::nullopt;
    std::optional<std::string> foreign = compareWithTheFile(throughLog, *alone.connection);
    throughLog.execute("COMMIT");
    return foreign;
}

}  // namespace engine::store
