#pragma once
// The settings store: 32-bit integers under text keys, kept in one SQLite file on the device.
//
// Reads are served from memory. Writes stay in memory until flush(), which writes them as one
// atomic, durable transaction: after a crash at any moment the file holds either the previous
// flush or the new one, never a mix. A file that is not a readable store is moved aside (kept,
// never deleted) with its companions, an error is logged, and the store starts from what still
// reads back soundly from it, written to the fresh file at once; a log line names every key lost
// that it can name. A -wal left beside the file by another store is moved aside with a warning,
// never applied. A store that cannot be written (a protected file or folder, a full disk, a
// format newer than this game's) is read without writing and serves its values, but never
// saves: canSave() says so, once at open the log says why. Not thread-safe: use a store from one
// thread at a time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

class Log;

class SettingsStore {
public:
    // Opens the store in `file`, creating it and its folder when missing. Never fails: when the
    // file cannot be opened at all, the store keeps working in memory and flush() reports it.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, Log& log);
    // A store that never touches the disk; flush() succeeds and keeps nothing.
    static std::unique_ptr<SettingsStore> inMemory(Log& log);

    // Does not flush: changes not yet flushed are dropped.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool has(std::string_view key) const;
    // 0 when the key is missing.
    int32_t get(std::string_view key) const;
    // Every key with its value, in key order (what a bug report shows).
    std::vector<std::pair<std::string, int32_t>> entries() const;
    void set(std::string_view key, int32_t value);
    // Forgets every key; the file is emptied by the next flush.
    void deleteAll();
    // Writes everything changed since the last flush. Returns false (and logs an error, for a
    // store that cannot save only the first time) when the write did not reach the disk; the
    // changes stay pending for the next flush and in memory.
    bool flush();
    // Called after each flush that wrote to the file; not after one that had nothing to write
    // or failed. Where the file is only a copy (a browser's storage), this is when to copy it.
    void whenWritten(std::function<void()> written);

    // False when flush() cannot reach the file, whatever is changed: the store was opened
    // read-only or works in memory because its file could not be used.
    bool canSave() const;
    // Why it cannot save, in a few words a player can read ("the save folder is read-only");
    // empty when it can.
    const std::string& readOnlyReason() const;

    // True when the values were read back from a damaged file at open: keys it lost are missing,
    // so a missing key says nothing about the others.
    bool salvaged() const;

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& file() const;
    // Where a damaged file found at open was moved, if one was.
    const std::optional<std::filesystem::path>& setAside() const;

private:
    struct State;
    explicit SettingsStore(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The folder for the game's files: $XDG_DATA_HOME/<packageId>, else ~/.local/share/<packageId>.
// A relative XDG_DATA_HOME or HOME is ignored. Empty when packageId is not a plain folder name
// (empty, ".", "..", or containing '/' or NUL) or when neither variable gives an absolute folder;
// callers must treat an empty result as "no data folder" rather than append to it.
std::filesystem::path defaultDataDir(std::string_view packageId);
// Why defaultDataDir(packageId) is empty, naming the variable at fault and its value ("HOME
// ('rider') is relative"); empty when it gives a folder.
std::string whyNoDefaultDataDir(std::string_view packageId);

// Makes `folder` and its missing parents, each new one with mode 0700 (as the XDG base directory
// rules ask): the player's progress is nobody else's to read. Folders already there keep their
// mode. Fails when something other than a folder is in the way.
std::error_code createPrivateFolders(const std::filesystem::path& folder);

// The name of the store file inside a data folder.
inline constexpr std::string_view kSettingsFileName = "settings.sqlite3";

}  // namespace engine
