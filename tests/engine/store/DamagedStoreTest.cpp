// Files that are not a readable store, files the game may not write, and leftovers that look
// alarming but are fine: each one is opened once, by the user the case needs, and must leave a
// working game without losing a byte of what was there. What still reads back soundly from a
// damaged file is kept, and the log names what is lost.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/ChildReport.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::KeyValues;
using store_test::readFile;
using store_test::RunAs;
using store_test::runSql;
using store_test::withSuffix;
using store_test::writeFile;
using store_test::writeStore;

const KeyValues kSaved = {{"volume", 7}, {"laps", -3}};
constexpr size_t kStoreSize = 12288;  // three pages: the schema, the table, the store's identity
constexpr size_t kTableEnd = 8192;

enum class Outcome {
    KeepsData,    // the saved values are there, nothing is moved, nothing is logged
    StartsFresh,  // an empty store, nothing moved, nothing logged
    SetAside,     // the file and its companions moved aside, one error; what read back is kept
    CannotSave,   // nothing moved or written, one error; the stored values shown, never saved
    LogSetAside,  // the log beside the file moved aside, one warning; the file's own values kept
};

// What, for the process that opens the store, must be impossible to write.
enum class Unwritable { Nothing, Folder, File };

// What the store must hold afterwards, and keys the log must name as lost.
struct Expected {
    KeyValues kept;
    std::vector<std::string> namedAsLost;
    bool lossLogged = false;  // a line says what was lost, by name where a name reads back
};

struct DamageCase {
    std::string name;
    Outcome outcome;
    // Writes the case's files as `file` and its companions; `scratch` is a folder for helpers.
    std::function<Expected(const fs::path& file, const fs::path& scratch)> prepare;
    RunAs user = RunAs::ThisUser;
    Unwritable unwritable = Unwritable::Nothing;
    bool diskFull = false;        // no file may grow while the store is opened
    const char* errorSays = "";   // part of the error line, when the case has one to check
    const char* reasonSays = "";  // part of the reason a store that cannot save gives players
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

std::string randomBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A damaged file with nothing in it that reads back.
Expected nothingReadable() {
    return {{}, {}, true};
}
// Nothing stored to begin with.
Expected nothingThere() {
    return {};
}
Expected allKept() {
    return {kSaved, {}};
}

// The store as another connection left it while still open: data in the log, not yet folded
// into the file. Copying it is what a crash leaves behind.
Expected copyStoreWithLiveLog(const fs::path& file, const fs::path& scratch) {
    const fs::path live = scratch / kSettingsFileName;
    Log log;
    auto writer = SettingsStore::open(live, log);
    for (const auto& [key, value] : kSaved) writer->set(key, value);
    EXPECT_TRUE(writer->flush());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(withSuffix(live, suffix), withSuffix(file, suffix));
    }
    EXPECT_GT(fs::file_size(withSuffix(file, "-wal")), 0u);
    return allKept();
}

// The log of another player's store, copied beside this one: a valid log of a store of the same
// layout, which SQLite alone would apply.
Expected copyLogOfAnotherStore(const fs::path& file, const fs::path& scratch) {
    writeStore(file, kSaved);
    const fs::path other = scratch / "other" / kSettingsFileName;
    fs::create_directory(other.parent_path());
    Log log;
    auto writer = SettingsStore::open(other, log);
    writer->set("volume", 123456);
    writer->set("laps", 5);
    EXPECT_TRUE(writer->flush());
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::copy_file(withSuffix(other, suffix), withSuffix(file, suffix));
    }
    return allKept();
}

// A log that leaves the store's identity as it is yet changes its settings, as the log of a store
// from before stores had an identity would: the table page of a database of the same layout.
Expected copyLogThatChangesOnlyTheSettings(const fs::path& file, const fs::path& scratch) {
    writeStore(file, kSaved);
    const fs::path other = scratch / "older.sqlite3";
    store_test::RawDatabase database(other);
    EXPECT_TRUE(database.execute(
        "PRAGMA journal_mode=WAL; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value "
        "INTEGER NOT NULL) WITHOUT ROWID; CREATE TABLE third_page(x);"
        "INSERT INTO settings VALUES ('volume', 1);"
        "PRAGMA wal_checkpoint(TRUNCATE); INSERT INTO settings VALUES ('laps', 99)"));
    fs::copy_file(withSuffix(other, "-wal"), withSuffix(file, "-wal"));
    return allKept();
}

// A valid log of some other database: SQLite cannot tell it is not ours. The file itself is
// whole.
Expected writeForeignLog(const fs::path& file, const fs::path& scratch) {
    writeStore(file, kSaved);
    const fs::path other = scratch / "other.sqlite3";
    store_test::RawDatabase database(other);
    EXPECT_TRUE(
        database.execute("PRAGMA journal_mode=WAL; CREATE TABLE other(x);"
                         "INSERT INTO other VALUES (1)"));
    fs::copy_file(withSuffix(other, "-wal"), withSuffix(file, "-wal"));
    return allKept();
}

// Bytes a value takes in a record (SQLite's serial types 8 and 9 hold 0 and 1 in none).
size_t valueBytes(int32_t value) {
    if (value == 0 || value == 1) return 0;
    if (value >= -128 && value <= 127) return 1;
    if (value >= -32768 && value <= 32767) return 2;
    if (value >= -8388608 && value <= 8388607) return 3;
    return 4;
}

// A record ends with the key's text and then the value's bytes: a key survives a cut when
// both lie before it. Worked out from the bytes, independently of how the store reads them.
Expected survivorsOfCut(const std::string& whole, size_t size) {
    Expected expected;
    for (const auto& [key, value] : kSaved) {
        const size_t at = whole.rfind(key);
        EXPECT_NE(at, std::string::npos) << key;
        if (at + key.size() + valueBytes(value) <= size) expected.kept.emplace_back(key, value);
    }
    expected.lossLogged = expected.kept.size() < kSaved.size();
    return expected;
}

Expected cutStore(const fs::path& file, size_t size) {
    writeStore(file, kSaved);
    const std::string whole = readFile(file);
    EXPECT_EQ(whole.size(), kStoreSize);
    writeFile(file, whole.substr(0, size));
    return survivorsOfCut(whole, size);
}

Expected updateStore(const fs::path& file, const char* sql, Expected expected) {
    writeStore(file, kSaved);
    EXPECT_TRUE(runSql(file, sql));
    return expected;
}

void makeFolderUnwritable(const fs::path& file) {
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
}

std::vector<DamageCase> damageCases() {
    std::vector<DamageCase> cases = {
        {"AllZeros", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             writeFile(file, std::string(kStoreSize, '\0'));
             return nothingReadable();
         }},
        {"RandomBytes", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             writeFile(file, randomBytes(5000));
             return nothingReadable();
         }},
        {"TextFile", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             writeFile(file, "volume=7\nlaps=-3\n");
             return nothingReadable();
         }},
        {"TablePageOverwritten", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             std::string bytes = readFile(file);
             EXPECT_EQ(bytes.size(), kStoreSize);
             bytes[4096] = '\x07';  // not a b-tree page type
             writeFile(file, bytes);
             return nothingReadable();
         }},
        // The table reads fine, but the next write would reuse its page: only quick_check sees
        // it, and every row is sound.
        {"FreeListPointsAtTheTable", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             std::string bytes = readFile(file);
             bytes.replace(32, 8, std::string("\0\0\0\x02\0\0\0\x01", 8));  // trunk 2, 1 page
             writeFile(file, bytes);
             return allKept();
         }},
        {"DatabaseWithoutOurTable", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             runSql(file,
                    "CREATE TABLE scores(name TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('a', 1)");
             return nothingReadable();
         }},
        {"SettingsTableWithOtherColumns", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             runSql(file,
                    "CREATE TABLE settings(name TEXT PRIMARY KEY, value INTEGER);"
                    "INSERT INTO settings VALUES ('volume', 7)");
             return nothingReadable();
         }},
        {"SettingsTableWithAnExtraColumn", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             runSql(file,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER, note TEXT);"
                    "INSERT INTO settings VALUES ('volume', 7, 'loud')");
             return Expected{{{"volume", 7}}, {}};
         }},
        // Without the key as primary key, writing a key twice would leave two rows; a key
        // stored twice cannot say which value is right.
        {"SettingsTableWithoutPrimaryKey", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             runSql(file,
                    "CREATE TABLE settings(key TEXT NOT NULL, value INTEGER NOT NULL);"
                    "INSERT INTO settings VALUES ('volume', 7), ('laps', 1), ('laps', -3)");
             return Expected{{{"volume", 7}}, {"laps"}, true};
         }},
        {"SettingsIsAView", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             runSql(file, "CREATE VIEW settings(key, value) AS SELECT 'volume', 7");
             return nothingReadable();
         }},
        {"TextValue", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             return updateStore(file, "UPDATE settings SET value = 'loud' WHERE key = 'volume'",
                                {{{"laps", -3}}, {"volume"}, true});
         }},
        {"RealValue", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             return updateStore(file, "UPDATE settings SET value = 1.5 WHERE key = 'volume'",
                                {{{"laps", -3}}, {"volume"}, true});
         }},
        {"ValueAbove32Bits", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             return updateStore(file, "UPDATE settings SET value = 2147483648 WHERE key = 'volume'",
                                {{{"laps", -3}}, {"volume"}, true});
         }},
        {"ValueBelow32Bits", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             return updateStore(file, "UPDATE settings SET value = -2147483649 WHERE key = 'laps'",
                                {{{"volume", 7}}, {"laps"}, true});
         }},
        {"BlobKey", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             return updateStore(file, "INSERT INTO settings VALUES (x'00ff', 1)",
                                {kSaved, {"a key that is not text"}, true});
         }},
        {"ForeignLog", Outcome::LogSetAside, writeForeignLog},
        {"LogOfAnotherStore", Outcome::LogSetAside, copyLogOfAnotherStore},
        {"LogThatChangesOnlyTheSettings", Outcome::LogSetAside, copyLogThatChangesOnlyTheSettings},
        {"OrphanLog", Outcome::SetAside,
         [](const fs::path& file, const fs::path& scratch) {
             copyStoreWithLiveLog(scratch / "copy", scratch);
             fs::copy_file(withSuffix(scratch / "copy", "-wal"), withSuffix(file, "-wal"));
             return nothingThere();
         }},
        {"OrphanSharedMemory", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             writeFile(withSuffix(file, "-shm"), randomBytes(32768));
             return nothingThere();
         }},
        {"LogBesideAnEmptyFile", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             writeFile(file, "");
             writeFile(withSuffix(file, "-wal"), randomBytes(5000));
             return nothingThere();
         }},
        {"FolderInPlaceOfTheFile", Outcome::SetAside,
         [](const fs::path& file, const fs::path&) {
             fs::create_directory(file);
             writeFile(file / "notes.txt", "kept as it was");
             return nothingThere();
         }},
        {"GarbageLog", Outcome::KeepsData,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             writeFile(withSuffix(file, "-wal"), randomBytes(5000));
             return allKept();
         }},
        {"GarbageSharedMemory", Outcome::KeepsData,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             writeFile(withSuffix(file, "-shm"), randomBytes(32768));
             return allKept();
         }},
        {"LogLeftByAKilledWriter", Outcome::KeepsData, copyStoreWithLiveLog},
        {"EmptyFile", Outcome::StartsFresh,
         [](const fs::path& file, const fs::path&) {
             writeFile(file, "");
             return nothingThere();
         }},
        {"UnwritableFolderWithAStore", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             makeFolderUnwritable(file);
             return allKept();
         },
         RunAs::Unprivileged, Unwritable::Folder},
        {"UnwritableFolderWithoutAStore", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             makeFolderUnwritable(file);
             return nothingThere();
         },
         RunAs::Unprivileged, Unwritable::Folder},
        {"UnwritableFolderWithAnUnreadableStore", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             fs::permissions(file, fs::perms::none);
             makeFolderUnwritable(file);
             return nothingThere();
         },
         RunAs::Unprivileged, Unwritable::Folder},
        // The log cannot be moved aside: the file alone is read, and only shown.
        {"LogOfAnotherStoreInAnUnwritableFolder", Outcome::CannotSave,
         [](const fs::path& file, const fs::path& scratch) {
             Expected expected = copyLogOfAnotherStore(file, scratch);
             makeFolderUnwritable(file);
             return expected;
         },
         RunAs::Unprivileged, Unwritable::Folder, false, "is not its own"},
        // Cannot be moved aside, so it is salvaged where it lies, and only shown.
        {"CutShortInAnUnwritableFolder", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             Expected expected = cutStore(file, kStoreSize - 1);
             makeFolderUnwritable(file);
             return expected;
         },
         RunAs::Unprivileged, Unwritable::Folder},
        {"ReadOnlyFile", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             fs::permissions(
                 file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             chown(file.parent_path().c_str(), store_test::kUnprivilegedUser,
                   store_test::kUnprivilegedGroup);
             return allKept();
         },
         RunAs::Unprivileged, Unwritable::File},
        // Never written, so never downgraded: the newer game finds its file as it left it.
        {"NewerFormat", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             return updateStore(file, "PRAGMA user_version = 90", allKept());
         },
         RunAs::ThisUser, Unwritable::Nothing, false, "its settings are shown"},
        {"NewerFormatWithAnotherTable", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             runSql(file,
                    "PRAGMA user_version = 95; CREATE TABLE settings(name TEXT, number REAL);"
                    "INSERT INTO settings VALUES ('volume', 7.5)");
             return nothingReadable();
         },
         RunAs::ThisUser, Unwritable::Nothing, false,
         "none of its settings are used and the file is kept as it is"},
        // The disk cannot even hold the log's shared memory: the file is read as it lies.
        {"FullDisk", Outcome::CannotSave,
         [](const fs::path& file, const fs::path&) {
             writeStore(file, kSaved);
             return allKept();
         },
         RunAs::ThisUser, Unwritable::Nothing, true, "", "the disk is full"},
    };
    for (size_t size : {size_t{15}, size_t{16}, size_t{50}, size_t{100}, size_t{4096}}) {
        cases.push_back(
            {"CutAt" + std::to_string(size), Outcome::SetAside,
             [size](const fs::path& file, const fs::path&) { return cutStore(file, size); }});
    }
    // Rows at the end of the table page lose bytes (and the identity's page after it is gone);
    // in the last page, quick_check passes, as SQLite reads the missing bytes as zeros.
    for (size_t end : {kTableEnd, kStoreSize}) {
        for (size_t size = end - 12; size < end; ++size) {
            cases.push_back(
                {"CutAt" + std::to_string(size), Outcome::SetAside,
                 [size](const fs::path& file, const fs::path&) { return cutStore(file, size); }});
        }
    }
    return cases;
}

// Every regular file under the case's folder, by path relative to it, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
    }
    return files;
}

// One open of the store, as the process that made it saw it.
struct Observation {
    std::vector<std::string> errors;  // logged while opening
    std::vector<std::string> warnings;
    std::map<std::string, int32_t> values;  // of the saved keys
    std::map<std::string, int32_t> onDisk;  // what another open finds before any flush
    std::string setAside;
    bool canSave = false;
    std::string readOnlyReason;
    bool flushed = false;
    bool folderWritable = false;  // tried for real, not judged from the mode bits
    bool fileWritable = false;
};

bool canWriteIn(const fs::path& folder) {
    // An unnamed file: nothing is left behind to clean up.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

bool canWrite(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

// One line, whatever SQLite's message holds.
std::string oneLine(std::string text) {
    for (char& c : text) c = c == '\n' ? ' ' : c;
    return text;
}

// Lines of "tag<TAB>text": the child's findings through a pipe.
std::string observe(const fs::path& file, bool diskFull) {
    if (diskFull) {
        // Writing beyond the limit fails with EFBIG, as a full disk fails with ENOSPC.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit noGrowth{0, 0};
        setrlimit(RLIMIT_FSIZE, &noGrowth);
    }
    std::ostringstream out;
    out << "folderWritable\t" << canWriteIn(file.parent_path()) << "\n";
    out << "fileWritable\t" << canWrite(file) << "\n";
    Log log;
    LogCapture capture(log);
    auto store = SettingsStore::open(file, log);
    for (const auto& line : capture.lines()) {
        if (line.level == LogLevel::Error) out << "error\t" << oneLine(line.text) << "\n";
        if (line.level == LogLevel::Warning) out << "warning\t" << oneLine(line.text) << "\n";
    }
    for (const auto& [key, value] : kSaved) {
        if (store->has(key)) out << "value\t" << key << "=" << store->get(key) << "\n";
    }
    if (store->setAside()) out << "setAside\t" << store->setAside()->string() << "\n";
    if (store->setAside() && store->canSave()) {
        // A kill right after the start must not lose what was read back.
        Log otherLog;
        auto other = SettingsStore::open(file, otherLog);
        for (const auto& [key, value] : kSaved) {
            if (other->has(key)) out << "onDisk\t" << key << "=" << other->get(key) << "\n";
        }
    }
    out << "canSave\t" << store->canSave() << "\n";
    out << "readOnlyReason\t" << store->readOnlyReason() << "\n";
    store->set("after", 42);
    out << "flushed\t" << store->flush() << "\n";
    return out.str();
}

Observation parse(const std::string& report) {
    Observation seen;
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        const std::string tag = line.substr(0, tab);
        const std::string text = tab == std::string::npos ? "" : line.substr(tab + 1);
        if (tag == "error") seen.errors.push_back(text);
        if (tag == "warning") seen.warnings.push_back(text);
        if (tag == "value" || tag == "onDisk") {
            const size_t equals = text.rfind('=');
            auto& values = tag == "value" ? seen.values : seen.onDisk;
            values[text.substr(0, equals)] = std::stoi(text.substr(equals + 1));
        }
        if (tag == "setAside") seen.setAside = text;
        if (tag == "canSave") seen.canSave = text == "1";
        if (tag == "readOnlyReason") seen.readOnlyReason = text;
        if (tag == "flushed") seen.flushed = text == "1";
        if (tag == "folderWritable") seen.folderWritable = text == "1";
        if (tag == "fileWritable") seen.fileWritable = text == "1";
    }
    return seen;
}

std::map<std::string, int32_t> asMap(const KeyValues& values) {
    return {values.begin(), values.end()};
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        // An unprivileged child must be able to reach the store's folder.
        fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
        fs::create_directory(storeFolder_);
        fs::create_directory(scratch_);
    }

    void expectMovedAsideWithItsBytes(const Observation& seen,
                                      const std::map<std::string, std::string>& before) {
        ASSERT_FALSE(seen.setAside.empty());
        const fs::path aside = seen.setAside;
        EXPECT_EQ(aside.parent_path(), storeFolder_);
        EXPECT_NE(aside.filename().string().find(".damaged-"), std::string::npos) << aside;
        const std::string fileName = file_.filename().string();
        for (const auto& [name, bytes] : before) {
            const std::string suffix = name.substr(fileName.size());  // "", "-wal", "/notes.txt"
            EXPECT_TRUE(readFile(withSuffix(aside, suffix)) == bytes) << name << " changed";
        }
    }

    // The log alone, under a name that says why, named in the one warning.
    void expectLogMovedAsideWithItsBytes(const Observation& seen,
                                         const std::map<std::string, std::string>& before) {
        ASSERT_EQ(seen.warnings.size(), 1u) << joinedLines(seen.warnings);
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(storeFolder_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".foreign-") != std::string::npos && name.ends_with("-wal")) {
                moved.push_back(entry.path());
            }
        }
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(readFile(moved[0]) == before.at(file_.filename().string() + "-wal"));
        EXPECT_NE(seen.warnings[0].find(moved[0].string()), std::string::npos) << seen.warnings[0];
    }

    void expectLossNamed(const Observation& seen, const Expected& expected) {
        ASSERT_EQ(seen.warnings.size(), expected.lossLogged ? 1u : 0u)
            << joinedLines(seen.warnings);
        for (const std::string& key : expected.namedAsLost) {
            EXPECT_NE(seen.warnings[0].find(key), std::string::npos) << seen.warnings[0];
        }
    }

    void expectReopensWith(const Expected& expected) {
        Log log;
        LogCapture capture(log);
        auto reopened = SettingsStore::open(file_, log);
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
        EXPECT_FALSE(reopened->setAside());
        EXPECT_EQ(reopened->get("after"), 42);
        for (const auto& [key, value] : expected.kept) {
            EXPECT_EQ(reopened->get(key), value) << key << " was not written back";
        }
    }

    testing_support::TempFolder folder_;
    const fs::path storeFolder_ = folder_.path() / "store";
    const fs::path scratch_ = folder_.path() / "scratch";
    const fs::path file_ = storeFolder_ / kSettingsFileName;
};

TEST_P(DamagedStoreTest, OpenLeavesAWorkingGameAndKeepsEveryByte) {
    const DamageCase& damage = GetParam();
    const Expected expected = damage.prepare(file_, scratch_);
    ASSERT_FALSE(HasFailure());
    const std::map<std::string, std::string> before = snapshot(storeFolder_);

    const std::optional<std::string> report =
        store_test::reportFromChild(damage.user, [&] { return observe(file_, damage.diskFull); });
    ASSERT_TRUE(report) << "the child did not finish";
    const Observation seen = parse(*report);

    EXPECT_EQ(seen.folderWritable, damage.unwritable != Unwritable::Folder);
    if (damage.unwritable == Unwritable::File) {
        EXPECT_FALSE(seen.fileWritable);
    }
    EXPECT_EQ(seen.values, asMap(expected.kept)) << joinedLines(seen.errors);
    switch (damage.outcome) {
        case Outcome::KeepsData:
        case Outcome::StartsFresh:
            EXPECT_TRUE(seen.errors.empty()) << joinedLines(seen.errors);
            EXPECT_TRUE(seen.warnings.empty()) << joinedLines(seen.warnings);
            EXPECT_TRUE(seen.setAside.empty());
            break;
        case Outcome::SetAside:
            expectMovedAsideWithItsBytes(seen, before);
            ASSERT_EQ(seen.errors.size(), 1u) << joinedLines(seen.errors);
            EXPECT_NE(seen.errors[0].find(file_.string()), std::string::npos) << seen.errors[0];
            EXPECT_NE(seen.errors[0].find(seen.setAside), std::string::npos) << seen.errors[0];
            expectLossNamed(seen, expected);
            EXPECT_EQ(seen.onDisk, asMap(expected.kept)) << "read back, but not written at once";
            break;
        case Outcome::LogSetAside:
            EXPECT_TRUE(seen.errors.empty()) << joinedLines(seen.errors);
            EXPECT_TRUE(seen.setAside.empty());
            expectLogMovedAsideWithItsBytes(seen, before);

            break;
        case Outcome::CannotSave:
            EXPECT_TRUE(seen.setAside.empty());
            ASSERT_EQ(seen.errors.size(), 1u) << joinedLines(seen.errors);
            EXPECT_NE(seen.errors[0].find(file_.string()), std::string::npos) << seen.errors[0];
            EXPECT_NE(seen.errors[0].find(damage.errorSays), std::string::npos) << seen.errors[0];
            EXPECT_FALSE(seen.canSave);
            EXPECT_FALSE(seen.readOnlyReason.empty());
            EXPECT_NE(seen.readOnlyReason.find(damage.reasonSays), std::string::npos)
                << seen.readOnlyReason;
            EXPECT_FALSE(seen.flushed);
            for (const auto& [name, bytes] : before) {
                EXPECT_TRUE(readFile(storeFolder_ / name) == bytes) << name << " changed";
            }
            return;
    }
    EXPECT_TRUE(seen.canSave);
    EXPECT_TRUE(seen.readOnlyReason.empty());
    EXPECT_TRUE(seen.flushed);
    expectReopensWith(expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(damageCases()),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace engine
