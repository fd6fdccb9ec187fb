#include "engine/store/SettingsStore.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SetAside.h"
#include "engine/store/StoreDatabase.h"

namespace engine {

namespace {
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}
}  // namespace

struct SettingsStore::State {
    State(Log& logTo, std::filesystem::path storeFile) : log(logTo), file(std::move(storeFile)) {}

    void attachFile();
    bool moveDamagedFileAside(const std::string& problem);
    void keepInMemoryOnly(std::string reason);
    bool reportNoFile() const;

    Log& log;
    const std::filesystem::path file;  // empty for an in-memory store
    std::optional<std::filesystem::path> setAside;
    std::unique_ptr<store::StoreDatabase> database;  // null when there is no file behind the store
    std::string whyNoFile;                           // set when a file was wanted but is not open
    store::SettingsMap values;                       // what reads see, flushed or not
    store::PendingChanges pending;
};

void SettingsStore::State::attachFile() {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return keepInMemoryOnly("cannot create its folder: " + error.message());

    store::StoreDatabase::Opened opened = store::StoreDatabase::open(file);
    if (opened.health == store::StoreDatabase::Health::Damaged) {
        if (!moveDamagedFileAside(opened.problem)) return;
        opened = store::StoreDatabase::open(file);
    }
    values = std::move(opened.values);
    if (opened.health != store::StoreDatabase::Health::Ready) {
        return keepInMemoryOnly(std::move(opened.problem));
    }
    database = std::move(opened.database);
}

bool SettingsStore::State::moveDamagedFileAside(const std::string& problem) {
    store::SetAsideResult moved =
        store::setAsideDamagedFile(file, std::chrono::system_clock::now());
    if (!moved.movedTo) {
        whyNoFile = "its damaged file could not be moved aside";
        log.error("settings store " + quoted(file) + " is not readable (" + problem +
                  ") and could not be moved aside (" + moved.error +
                  "); settings stay in memory only");
        return false;
    }
    setAside = std::move(moved.movedTo);
    log.error("settings store " + quoted(file) + " is not readable (" + problem +
              "); moved it to " + quoted(*setAside) + " and started empty");
    return true;
}

void SettingsStore::State::keepInMemoryOnly(std::string reason) {
    whyNoFile = std::move(reason);
    log.error("settings store " + quoted(file) + " cannot be used (" + whyNoFile +
              "); settings stay in memory only");
}

bool SettingsStore::State::reportNoFile() const {
    log.error("settings store " + quoted(file) + " is not open (" + whyNoFile + "); " +
              std::to_string(pending.writes.size()) + " changes not saved");
    return false;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, Log& log) {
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

int32_t SettingsStore::get(std::string_view key) const {
    const auto found = state_->values.find(key);
    return found != state_->values.end() ? found->second : 0;
}

void SettingsStore::set(std::string_view key, int32_t value) {
    const auto found = state_->values.find(key);
    // Holding the same value means it is on disk already or pending already.
    if (found != state_->values.end() && found->second == value) return;
    state_->values.insert_or_assign(std::string(key), value);
    state_->pending.writes.insert_or_assign(std::string(key), value);
}

void SettingsStore::deleteAll() {
    state_->values.clear();
    state_->pending = {.deleteAll = true, .writes = {}};
}

bool SettingsStore::flush() {
    State& state = *state_;
    if (!state.database) {
        if (!state.file.empty()) return state.reportNoFile();
        state.pending = {};
        return true;
    }
    if (state.pending.empty()) return true;
    const store::SqliteStatus status = state.database->write(state.pending);
    if (!status.ok()) {
        state.log.error("settings store " + quoted(state.file) + " could not save " +
                        std::to_string(state.pending.writes.size()) + " changes (" +
                        status.message + "); they stay pending for the next flush");
        return false;
    }
    state.pending = {};
    return true;
}

const std::filesystem::path& SettingsStore::file() const {
    return state_->file;
}

const std::optional<std::filesystem::path>& SettingsStore::setAside() const {
    return state_->setAside;
}

}  // namespace engine
