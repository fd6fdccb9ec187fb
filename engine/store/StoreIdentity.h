#pragma once
// Which store a write-ahead log belongs to. SQLite applies any valid log it finds beside a file,
// even one copied there from another store, so each store keeps a random identity and a count of
// its flushes in a table of its own. Every flush adds one to the count in the same transaction,
// so every transaction in a store's log carries the identity, and a log of the store itself
// never leaves the count below the file's nor changes the settings without raising it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/SqliteConnection.h"
#include "engine/store/SqliteStatus.h"

namespace engine::store {

// Creates the table with its one row, a random identity and no flush yet.
inline constexpr const char* kCreateIdentity =
    "CREATE TABLE IF NOT EXISTS store_identity(id INTEGER NOT NULL, flushes INTEGER NOT NULL);"
    "INSERT INTO store_identity(id, flushes) SELECT random(), 0 "
    "WHERE NOT EXISTS (SELECT 1 FROM store_identity)";
inline constexpr const char* kCountFlush = "UPDATE store_identity SET flushes = flushes + 1";

struct StoreIdentity {
    int64_t id = 0;
    int64_t flushes = 0;
};

struct IdentityRead {
    std::optional<StoreIdentity> identity;  // empty when the table holds no single row
    SqliteStatus status;                    // why it could not be read (no such table, a bad page)
};

IdentityRead readIdentity(SqliteConnection& connection);

// Why the log that `throughLog` reads `file` through is not the file's own; nullopt when it is,
// and when that cannot be told: a file from before stores had an identity takes its log on
// trust, as does a file that cannot be read alone.
std::optional<std::string> whyLogIsForeign(SqliteConnection& throughLog,
                                           const std::filesystem::path& file);

}  // namespace engine::store
