/*
 * Serves settings from an in-memory map and carries changes to a SQLite file when asked. Opening
 * creates the folder, clears away stray companion files, opens the database and picks a path by
 * the health it reports: use it, show its values without saving, salvage it, or go on in memory.
 * From then on a null database pointer marks a store that cannot save, and a non-empty path tells
 * that case from a store meant to live in memory. Each change goes both to the map that reads use
 * and to a pending batch, and the batch is dropped only after a write succeeds.
 */
#include "engine/store/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/Salvage.h"
#include "engine/store/SetAside.h"
#include "engine/store/StoreDatabase.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using store::isThere;
using store::withSuffix;

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// For this process, as the kernel would decide: root passes whatever the mode says.
bool allows(const fs::path& path, int access) {
    // AT_EACCESS checks with the effective user and group ids, the ones a real open would use;
    // plain access() would check the real ids.
    return faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0;
}

// Looks for the first obstacle from the outside in: folder missing, folder not writable, file not
// readable, file not writable. The folder comes before the file because SQLite must create its
// journal or log there, so a writable file in a read-only folder still cannot be saved. When no
// check explains the failure, the general last answer is given. The result is shown to players;
// the precise error goes to the log.
std::string whyNotWritable(const fs::path& file) {
    // A bare name such as "settings.sqlite3" has no parent path, so the current folder is checked
    // instead.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    if (!fs::is_directory(folder, error)) return "the save folder cannot be made";
    if (!allows(folder, W_OK)) return "the save folder is read-only";
    if (fs::exists(file, error) && !allows(file, R_OK)) return "the save file cannot be read";
    if (fs::exists(file, error) && !allows(file, W_OK)) return "the save file is read-only";
    return "the save file cannot be opened";
}

// No data in the file, yet a log or shared memory beside it: SQLite would delete them at open.
bool holdsNoData(const fs::path& file) {
    if (!isThere(file)) return true;
    std::error_code error;
    // A folder, or a link that leads nowhere, is not a regular file and so does not count as
    // empty; it goes on to the normal open.
    return fs::is_regular_file(file, error) && fs::file_size(file, error) == 0 && !error;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

// Everything behind the public class. Once opening is done, either `database` is set, or
// `whyNoFile` and `readOnlyReason` say why it is not, or `file` is empty and no file was wanted.
struct SettingsStore::State {
    State(Log& logTo, fs::path storeFile) : log(logTo), file(std::move(storeFile)) {}

    void attachFile();
    void use(store::StoreDatabase::Opened opened);
    bool setAsideLeftovers();
    void setAsideForeignLog(const std::string& problem);
    void recoverFromDamage(const std::string& problem);
    bool moveDamagedFileAside(const std::string& problem);
    void reportSalvage(const fs::path& source, const store::Salvage& salvage);
    void keepInMemoryOnly(std::string reason);
    void keepReadOnly(const store::StoreDatabase::Opened& opened);
    bool reportNoFile();
    bool writePending();

    // Held by reference, so the log must outlive the store.
    Log& log;
    const fs::path file;  // empty for an in-memory store
    std::optional<fs::path> setAside;
    std::unique_ptr<store::StoreDatabase> database;  // null when there is no file behind the store
    std::string whyNoFile;                           // set when a file was wanted but is not open
    std::string readOnlyReason;                      // the same, for players
    bool reportedNoFile = false;
    bool salvaged = false;      // the values were read back from a damaged file
    store::SettingsMap values;  // what reads see, flushed or not
    // Changes since the last successful write, one value per key; a failed write leaves them here.
    store::PendingChanges pending;
    std::function<void()> written;
};

// The order matters: the folder must exist before SQLite can create a file in it, and leftovers
// must be moved before the open that would delete them. Each early return has already recorded why
// there is no file.
void SettingsStore::State::attachFile() {
    std::error_code error;
    if (file.has_parent_path()) error = createPrivateFolders(file.parent_path());
    if (error) return keepInMemoryOnly("cannot create its folder: " + error.message());
    if (!setAsideLeftovers()) return;
    use(store::StoreDatabase::open(file));
}

// Takes over what an open attempt produced. Only Ready hands over the database; the other cases
// leave it null here, which is what makes flush() refuse, though recovery may then open a fresh
// one.
void SettingsStore::State::use(store::StoreDatabase::Opened opened) {
    switch (opened.health) {
        case store::StoreDatabase::Health::Ready:
            values = std::move(opened.values);
            database = std::move(opened.database);
            return;
        case store::StoreDatabase::Health::ReadOnly:
            values = std::move(opened.values);
            return keepReadOnly(opened);
        case store::StoreDatabase::Health::Damaged:
            return recoverFromDamage(opened.problem);
        case store::StoreDatabase::Health::Unusable:
            values = std::move(opened.values);
            return keepInMemoryOnly(std::move(opened.problem));
        case store::StoreDatabase::Health::ForeignLog:
            return setAsideForeignLog(opened.problem);
    }
}

// Moves only the log and its shared memory, then opens the file again by itself. `setAside` stays
// unset because the store file has not moved. If the log cannot be moved, the file is opened
// read-only and its result goes back through use().
void SettingsStore::State::setAsideForeignLog(const std::string& problem) {
    store::SetAsideResult moved = store::setAsideLog(file, std::chrono::system_clock::now());
    if (!moved.movedTo) {
        return use(store::StoreDatabase::openReadOnly(
            file, "its -wal could not be moved aside: " + moved.error));
    }
    log.warning("settings store " + quoted(file) + ": its -wal is not its own (" + problem +
                "); moved it to " + quoted(*moved.movedTo) + " and kept the file's own settings");
    store::StoreDatabase::Opened opened = store::StoreDatabase::open(file);
    // With the log gone, no other log can be found beside the file.
    if (opened.health == store::StoreDatabase::Health::ForeignLog) {
        // Ends here instead of going back to use(), which would call this method again and could
        // loop.
        return keepInMemoryOnly(std::move(opened.problem));
    }
    use(std::move(opened));
}

// Returns false only when leftovers exist and could not be moved; the store is then already set to
// memory only and the open must be skipped. An empty file is moved along with its companions, so
// SQLite creates a new one.
bool SettingsStore::State::setAsideLeftovers() {
    if (!holdsNoData(file)) return true;
    const bool fileMissing = !isThere(file);
    std::vector<std::string> leftovers;
    for (std::string_view suffix : store::kCompanionSuffixes) {
        // A journal beside an empty file is what a first open cut short leaves: it holds no page.
        if (suffix == "-journal" && !fileMissing) continue;
        const fs::path companion = withSuffix(file, suffix);
        if (isThere(companion)) leftovers.push_back(quoted(companion));
    }
    if (leftovers.empty()) return true;
    store::SetAsideResult moved =
        store::setAsideDamagedFile(file, std::chrono::system_clock::now());
    if (!moved.movedTo) {
        keepInMemoryOnly(joined(leftovers) + " left without a store could not be moved aside (" +
                         moved.error + ")");
        return false;
    }
    setAside = std::move(moved.movedTo);
    log.error("settings store " + quoted(file) + " holds no data, but " + joined(leftovers) +
              " were left beside it; moved them to " + quoted(*setAside) + " and started empty");
    return true;
}

// Moves the file first, so that the salvage reads it under its new name and the old name is free
// for a fresh store. When the move fails, the salvage reads the file where it is, no database is
// opened, and the values stay pending, so a later flush() reports them as not saved.
void SettingsStore::State::recoverFromDamage(const std::string& problem) {
    const bool moved = moveDamagedFileAside(problem);
    const fs::path source = moved ? *setAside : file;
    // A folder or the like in the file's place holds no settings to read back.
    std::error_code error;
    store::Salvage salvage;
    if (fs::is_regular_file(source, error)) {
        salvage = store::salvageSettings(source);
        reportSalvage(source, salvage);
    }
    if (moved) {
        store::StoreDatabase::Opened fresh = store::StoreDatabase::open(file);
        if (fresh.health == store::StoreDatabase::Health::Ready) {
            database = std::move(fresh.database);
        } else {
            keepInMemoryOnly(std::move(fresh.problem));
        }
    }
    // Into the fresh store at once, so that a kill before the next save keeps them; left in
    // place, they are only shown.
    salvaged = !salvage.values.empty();
    for (const auto& [key, value] : salvage.values) {
        values.insert_or_assign(key, value);
        pending.writes.insert_or_assign(key, value);
    }
    // If this write fails, the salvaged values stay pending and the next flush() tries again.
    if (database && !pending.empty()) writePending();
}

// On failure, fills in both reasons itself instead of calling keepInMemoryOnly(), so one error
// line covers the damage and the failed move.
bool SettingsStore::State::moveDamagedFileAside(const std::string& problem) {
    store::SetAsideResult moved =
        store::setAsideDamagedFile(file, std::chrono::system_clock::now());
    if (!moved.movedTo) {
        whyNoFile = "its damaged file could not be moved aside";
        readOnlyReason = whyNotWritable(file);
        log.error("settings store " + quoted(file) + " is not readable (" + problem +
                  ") and could not be moved aside (" + moved.error +
                  "); settings stay in memory only");
        return false;
    }
    setAside = std::move(moved.movedTo);
    log.error("settings store " + quoted(file) + " is not readable (" + problem +
              "); moved it to " + quoted(*setAside));
    return true;
}

void SettingsStore::State::reportSalvage(const fs::path& source, const store::Salvage& salvage) {
    std::error_code error;
    const uintmax_t logSize = fs::file_size(withSuffix(source, "-wal"), error);
    // The size means something only when there was no error: file_size returns the largest
    // uintmax_t on failure, which would otherwise pass as a huge log.
    const std::string unreadLog =
        !error && logSize > 0 ? " (its -wal of " + std::to_string(logSize) +
                                    " bytes is not read: changes only in it are not among them)"
                              : "";
    log.info("settings store " + quoted(file) + ": " + std::to_string(salvage.values.size()) +
             " settings read back soundly from " + quoted(source) + " and kept" + unreadLog);
    std::vector<std::string> lost = salvage.lostKeys;
    if (!salvage.unreadable.empty()) {
        // With no value kept and no key named as lost, the text says "every key it held"; with,
        // say, 3 values kept, it says "any other key it held".
        lost.push_back(std::string(lost.empty() && salvage.values.empty() ? "every" : "any other") +
                       " key it held, unreadable (" + salvage.unreadable + ")");
    }
    if (lost.empty()) return;
    log.warning("settings store " + quoted(file) + ": lost from " + quoted(source) + ": " +
                joined(lost));
}

void SettingsStore::State::keepInMemoryOnly(std::string reason) {
    whyNoFile = std::move(reason);
    // A reason found earlier is kept, as it is closer to the cause.
    if (readOnlyReason.empty()) readOnlyReason = whyNotWritable(file);
    log.error("settings store " + quoted(file) + " cannot be used (" + whyNoFile +
              "); settings stay in memory only");
}

// Leaves `database` null, so values can be read but flush() fails. The two causes the open result
// names outright come first; checking permissions would not reveal either of them.
void SettingsStore::State::keepReadOnly(const store::StoreDatabase::Opened& opened) {
    whyNoFile = opened.problem;
    if (opened.newerFormat) {
        readOnlyReason = "it was saved by a newer version of the game";
    } else if (opened.noRoom) {
        readOnlyReason = "the disk is full";
    } else {
        readOnlyReason = whyNotWritable(file);
    }
    const std::string shown = opened.settingsUnread
                                  ? "this game cannot read its settings, so none of its settings "
                                    "are used and the file is kept as it is"
                                  : "its settings are shown, but nothing will be saved";
    log.error("settings store " + quoted(file) + " is opened read-only: " + whyNoFile + "; " +
              shown);
}

// Returns false in every case so flush() can pass it straight on. The flag is set only when
// something was logged, so a flush with nothing pending does not use up the single report.
bool SettingsStore::State::reportNoFile() {
    if (!reportedNoFile && !pending.empty()) {
        log.error("settings store " + quoted(file) + " is not open (" + whyNoFile + "); " +
                  std::to_string(pending.writes.size()) + " changes not saved");
        reportedNoFile = true;
    }
    return false;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& file, Log& log) {
    auto state = std::make_unique<State>(log, file);
    state->attachFile();
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(state)));
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory(Log& log) {
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<State>(log, "")));
}

SettingsStore::SettingsStore(std::unique_ptr<State> state) : state_(std::move(state)) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::has(std::string_view key) const {
    return state_->values.contains(key);
}

std::vector<std::pair<std::string, int32_t>> SettingsStore::entries() const {
    return {state_->values.begin(), state_->values.end()};
}

int32_t SettingsStore::get(std::string_view key) const {
    const auto found = state_->values.find(key);
    return found != state_->values.end() ? found->second : 0;
}

// Updates both maps, so reads see the value at once and the next flush writes it. Setting a key
// twice before a flush leaves only the last value pending.
void SettingsStore::set(std::string_view key, int32_t value) {
    const auto found = state_->values.find(key);
    // Holding the same value means it is on disk already or pending already.
    if (found != state_->values.end() && found->second == value) return;
    state_->values.insert_or_assign(std::string(key), value);
    state_->pending.writes.insert_or_assign(std::string(key), value);
}

// Replaces the whole batch, dropping writes made before it; later ones join the same batch. set
// a=1, deleteAll, set b=2 leaves the delete flag and b=2. As the map is empty too, setting a key
// to the value it had before is recorded again.
void SettingsStore::deleteAll() {
    state_->values.clear();
    state_->pending = {.deleteAll = true, .writes = {}};
}

bool SettingsStore::flush() {
    State& state = *state_;
    if (!state.database) {
        if (!state.file.empty()) return state.reportNoFile();
        // A store without a file drops its batch here, so it does not grow over a long session.
        state.pending = {};
        return true;
    }
    if (state.pending.empty()) return true;
    return state.writePending();
}

// Needs an open database. The batch is cleared before the callback runs, so a callback that calls
// set() starts a new batch instead of having its change wiped.
bool SettingsStore::State::writePending() {
    const store::SqliteStatus status = database->write(pending);
    if (!status.ok()) {
        log.error("settings store " + quoted(file) + " could not save " +
                  std::to_string(pending.writes.size()) + " changes (" + status.message +
                  "); they stay pending for the next flush");
        return false;
    }
    pending = {};
    if (written) written();
    return true;
}

void SettingsStore::whenWritten(std::function<void()> written) {
    state_->written = std::move(written);
}

// A store meant for memory counts as able to save, in line with its flush() returning true.
bool SettingsStore::canSave() const {
    return state_->file.empty() || state_->database != nullptr;
}

bool SettingsStore::salvaged() const {
    return state_->salvaged;
}

const std::string& SettingsStore::readOnlyReason() const {
    return state_->readOnlyReason;
}

const fs::path& SettingsStore::file() const {
    return state_->file;
}

const std::optional<fs::path>& SettingsStore::setAside() const {
    return state_->setAside;
}

}  // namespace engine
