#include "engine/store/Salvage.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "engine/store/SqliteConnection.h"

namespace engine::store {

namespace {

// A store holds a few dozen small rows; anything far bigger is not worth reading into memory.
constexpr uintmax_t kMaxBytes = uintmax_t{64} << 20;
constexpr size_t kMaxShownBytes = 48;
constexpr size_t kHeaderSize = 100;
constexpr std::string_view kMagic{"SQLite format 3\0", 16};

struct Row {
    std::string name;              // printable, for the log
    std::optional<int32_t> value;  // empty when the row is not a sound setting
    std::string why;               // why not
};

// Rows by their key's type and bytes, which is what tells two rows apart.
using Rows = std::map<std::string, Row>;

struct TableRead {
    Rows rows;
    std::vector<std::string> duplicates;  // names of keys stored more than once
    std::string unreadable;
};

uint32_t bigEndian(const std::string& bytes, size_t offset, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// The size the file's header says it has: whole pages, and the page count it records when that
// count is current (it is when the change counter beside it matches the one at offset 92).
uintmax_t fullSize(const std::string& bytes) {
    if (bytes.size() < kHeaderSize || bytes.compare(0, kMagic.size(), kMagic) != 0) {
        return bytes.size();
    }
    uintmax_t pageSize = bigEndian(bytes, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return bytes.size();
    }
    uintmax_t size = (bytes.size() + pageSize - 1) / pageSize * pageSize;
    if (bigEndian(bytes, 24, 4) == bigEndian(bytes, 92, 4)) {
        size = std::max<uintmax_t>(size, bigEndian(bytes, 28, 4) * pageSize);
    }
    return std::min(size, kMaxBytes);
}

// Adds the current row; false when it was met before in this direction (the scans have met).
bool takeRow(const SqliteStatement& row, std::set<std::string>& seenInThisScan, TableRead& read) {
    // Types first: reading a column as text converts it, and its type is then lost.
    const bool textKey = row.columnType(0) == SqliteStatement::ColumnType::Text;
    const std::optional<std::string> why = whyRowIsUnsound(row);
    const std::string key(row.columnText(0));
    const std::string id = (textKey ? "t" : "o") + key;
    const std::string name = textKey ? "'" + printable(key) + "'" : "a key that is not text";
    if (!seenInThisScan.insert(id).second) {
        read.duplicates.push_back(name);
        return true;
    }
    if (read.rows.contains(id)) return false;
    Row& taken = read.rows[id];
    taken.name = name;
    if (why) {
        taken.why = *why;
    } else {
        taken.value = static_cast<int32_t>(row.columnInteger(1));
    }
    return true;
}

// Reads rows in key order until the end or the first failure; returns the failure.
std::optional<std::string> scan(SqliteStatement rows, TableRead& read) {
    std::set<std::string> seen;
    while (rows.nextRow()) {
        if (!takeRow(rows, seen, read)) return std::nullopt;
    }
    if (!rows.status().ok()) return rows.status().message;
    return std::nullopt;
}

bool hasSettingsTable(SqliteConnection& connection, TableRead& read) {
    SqliteStatement query = connection.prepare(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
    const bool found = query.nextRow() && query.columnInteger(0) > 0;
    if (!query.status().ok()) {
        read.unreadable = query.status().message;
    } else if (!found) {
        read.unreadable = "no settings table";
    }
    return read.unreadable.empty();
}

// A broken page stops a scan; the scan from the other end then reads the rows beyond it.
TableRead readTable(std::string bytes) {
    TableRead read;
    SqliteConnection::Opened opened = SqliteConnection::openCopy(bytes);
    if (!opened.status.ok()) {
        read.unreadable = opened.status.message;
        return read;
    }
    SqliteConnection& connection = *opened.connection;
    if (!hasSettingsTable(connection, read)) return read;
    std::optional<std::string> forward =
        scan(connection.prepare("SELECT key, value FROM settings ORDER BY key"), read);
    if (!forward) return read;
    read.unreadable = *forward;
    SqliteStatement backward =
        connection.prepare("SELECT key, value FROM settings ORDER BY key DESC");
    if (std::optional<std::string> stopped = scan(std::move(backward), read); stopped) {
        read.unreadable = *stopped;
    }
    return read;
}

// The key as read with zeros in the missing bytes, up to the first of them.
std::string cutName(const Row& row) {
    const size_t zero = row.name.find("\\x00");
    if (zero == std::string::npos) return row.name;
    return row.name.substr(0, zero) + "...'";
}

Salvage compare(const TableRead& zeros, const TableRead& ones) {
    Salvage salvage;
    salvage.unreadable = !zeros.unreadable.empty() ? zeros.unreadable : ones.unreadable;
    for (const std::string& name : zeros.duplicates) {
        salvage.lostKeys.push_back(name + " (stored more than once)");
    }
    for (const auto& [id, row] : zeros.rows) {
        if (!row.value) {
            salvage.lostKeys.push_back(row.name + " (" + row.why + ")");
            continue;
        }
        const auto other = ones.rows.find(id);
        if (other == ones.rows.end() || other->second.value != row.value) {
            salvage.lostKeys.push_back(cutName(row) + " (bytes of it are missing)");
            continue;
        }
        const bool duplicated = std::find(zeros.duplicates.begin(), zeros.duplicates.end(),
                                          row.name) != zeros.duplicates.end();
        if (!duplicated) salvage.values.emplace(id.substr(1), *row.value);
    }
    return salvage;
}

}  // namespace

std::optional<std::string> readStoreFile(const std::filesystem::path& file, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return "it is not a regular file";
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return "its size cannot be read: " + error.message();
    if (size > kMaxBytes) return "it is too big to be a store: " + std::to_string(size) + " bytes";
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return "it cannot be opened for reading";
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "it cannot be read";
    return std::nullopt;
}

Salvage salvageSettings(const std::filesystem::path& file) {
    std::string bytes;
    if (std::optional<std::string> why = readStoreFile(file, bytes)) {
        return {{}, {}, *why};
    }
    const uintmax_t size = fullSize(bytes);
    if (size <= bytes.size()) {
        const TableRead read = readTable(bytes);
        return compare(read, read);
    }
    const size_t missing = static_cast<size_t>(size - bytes.size());
    return compare(readTable(bytes + std::string(missing, '\0')),
                   readTable(bytes + std::string(missing, '\xff')));
}

std::string printable(std::string_view text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == kMaxShownBytes) return shown + "...";
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            char escaped[8] = {};
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace engine::store
