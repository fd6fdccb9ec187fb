// Files that are not a readable store, and leftovers that look alarming but are fine: each one
// is opened once, and must leave a working store without losing a byte of what was there.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::readFile;
using store_test::runSql;
using store_test::withSuffix;
using store_test::writeFile;
using store_test::writeStore;

const store_test::KeyValues kSaved = {{"volume", 7}, {"laps", -3}};

enum class Outcome {
    KeepsData,    // the saved values are there, nothing is moved, nothing is logged
    StartsFresh,  // an empty store, nothing moved, nothing logged
    SetAside,     // the file and its companions moved aside, one error, an empty store
};

struct DamageCase {
    std::string name;
    Outcome outcome;
    // Writes the case's files as `file` and its companions; `scratch` is a folder for helpers.
    std::function<void(const fs::path& file, const fs::path& scratch)> prepare;
};

std::string randomBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The store as another connection left it while still open: data in the log, not yet folded
// into the file. Copying it is what a crash leaves behind.
void copyStoreWithLiveLog(const fs::path& file, const fs::path& scratch) {
    const fs::path live = scratch / kSettingsFileName;
    Log log;
    auto writer = SettingsStore::open(live, log);
    for (const auto& [key, value] : kSaved) writer->set(key, value);
    ASSERT_TRUE(writer->flush());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(withSuffix(live, suffix), withSuffix(file, suffix));
    }
    ASSERT_GT(fs::file_size(withSuffix(file, "-wal")), 0u);
}

// A valid log of some other database: SQLite cannot tell it is not ours.
void writeForeignLog(const fs::path& file, const fs::path& scratch) {
    writeStore(file, kSaved);
    const fs::path other = scratch / "other.sqlite3";
    store_test::RawDatabase database(other);
    ASSERT_TRUE(
        database.execute("PRAGMA journal_mode=WAL; CREATE TABLE other(x);"
                         "INSERT INTO other VALUES (1)"));
    fs::copy_file(withSuffix(other, "-wal"), withSuffix(file, "-wal"));
}

void truncateStore(const fs::path& file, size_t size) {
    writeStore(file, kSaved);
    writeFile(file, readFile(file).substr(0, size));
}

void updateStore(const fs::path& file, const char* sql) {
    writeStore(file, kSaved);
    runSql(file, sql);
}

const std::vector<DamageCase> kCases = {
    {"AllZeros", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) { writeFile(file, std::string(8192, '\0')); }},
    {"TruncatedToHalf", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) { truncateStore(file, 4096); }},
    {"TruncatedInsideTheHeader", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) { truncateStore(file, 50); }},
    {"RandomBytes", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) { writeFile(file, randomBytes(5000)); }},
    {"TextFile", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) { writeFile(file, "volume=7\nlaps=-3\n"); }},
    {"TablePageOverwritten", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         writeStore(file, kSaved);
         std::string bytes = readFile(file);
         ASSERT_EQ(bytes.size(), 8192u);  // page 1 the schema, page 2 the table
         bytes[4096] = '\x07';            // not a b-tree page type
         writeFile(file, bytes);
     }},
    // The table reads fine, but the next write would reuse its page: only quick_check sees it.
    {"FreeListPointsAtTheTable", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         writeStore(file, kSaved);
         std::string bytes = readFile(file);
         bytes.replace(32, 8, std::string("\0\0\0\x02\0\0\0\x01", 8));  // trunk page 2, 1 page
         writeFile(file, bytes);
     }},
    {"DatabaseWithoutOurTable", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         runSql(file,
                "CREATE TABLE scores(name TEXT, points INTEGER);"
                "INSERT INTO scores VALUES ('a', 1)");
     }},
    {"SettingsTableWithOtherColumns", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         runSql(file,
                "CREATE TABLE settings(name TEXT PRIMARY KEY, value INTEGER);"
                "INSERT INTO settings VALUES ('volume', 7)");
     }},
    {"SettingsTableWithAnExtraColumn", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         runSql(file,
                "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER, note TEXT);"
                "INSERT INTO settings VALUES ('volume', 7, 'loud')");
     }},
    // Without the key as primary key, writing a key twice would leave two rows.
    {"SettingsTableWithoutPrimaryKey", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         runSql(file,
                "CREATE TABLE settings(key TEXT NOT NULL, value INTEGER NOT NULL);"
                "INSERT INTO settings VALUES ('volume', 7)");
     }},
    {"SettingsIsAView", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         runSql(file, "CREATE VIEW settings(key, value) AS SELECT 'volume', 7");
     }},
    {"TextValue", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         updateStore(file, "UPDATE settings SET value = 'loud' WHERE key = 'volume'");
     }},
    {"RealValue", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         updateStore(file, "UPDATE settings SET value = 1.5 WHERE key = 'volume'");
     }},
    {"ValueAbove32Bits", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         updateStore(file, "UPDATE settings SET value = 2147483648 WHERE key = 'volume'");
     }},
    {"ValueBelow32Bits", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         updateStore(file, "UPDATE settings SET value = -2147483649 WHERE key = 'volume'");
     }},
    {"BlobKey", Outcome::SetAside,
     [](const fs::path& file, const fs::path&) {
         updateStore(file, "INSERT INTO settings VALUES (x'00ff', 1)");
     }},
    {"ForeignLog", Outcome::SetAside, writeForeignLog},
    {"GarbageLog", Outcome::KeepsData,
     [](const fs::path& file, const fs::path&) {
         writeStore(file, kSaved);
         writeFile(withSuffix(file, "-wal"), randomBytes(5000));
     }},
    {"GarbageSharedMemory", Outcome::KeepsData,
     [](const fs::path& file, const fs::path&) {
         writeStore(file, kSaved);
         writeFile(withSuffix(file, "-shm"), randomBytes(32768));
     }},
    {"LogLeftByAKilledWriter", Outcome::KeepsData,
     [](const fs::path& file, const fs::path& scratch) { copyStoreWithLiveLog(file, scratch); }},
    {"EmptyFile", Outcome::StartsFresh,
     [](const fs::path& file, const fs::path&) { writeFile(file, ""); }},
};

// Every file of the case, by name, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = readFile(entry.path());
    }
    return files;
}

std::vector<std::string> errors(const LogCapture& capture) {
    std::vector<std::string> texts;
    for (const auto& line : capture.lines()) {
        if (line.level == LogLevel::Error) texts.push_back(line.text);
    }
    return texts;
}

bool holdsSaved(const SettingsStore& store) {
    for (const auto& [key, value] : kSaved) {
        if (!store.has(key) || store.get(key) != value) return false;
    }
    return true;
}

bool holdsNoneOfSaved(const SettingsStore& store) {
    for (const auto& [key, value] : kSaved) {
        if (store.has(key)) return false;
    }
    return true;
}

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        fs::create_directory(storeFolder_);
        fs::create_directory(scratch_);
    }

    void expectMovedAsideWithItsBytes(const SettingsStore& store,
                                      const std::map<std::string, std::string>& before) {
        ASSERT_TRUE(store.setAside());
        const fs::path aside = *store.setAside();
        EXPECT_EQ(aside.parent_path(), storeFolder_);
        EXPECT_NE(aside.filename().string().find(".damaged-"), std::string::npos) << aside;
        const std::string fileName = file_.filename().string();
        for (const auto& [name, bytes] : before) {
            const std::string suffix = name.substr(fileName.size());  // "", "-wal", "-shm"
            EXPECT_TRUE(readFile(withSuffix(aside, suffix)) == bytes) << name << " changed";
        }
    }

    testing_support::TempFolder folder_;
    const fs::path storeFolder_ = folder_.path() / "store";
    const fs::path scratch_ = folder_.path() / "scratch";
    const fs::path file_ = storeFolder_ / kSettingsFileName;
};

TEST_P(DamagedStoreTest, OpenLeavesAWorkingStoreAndKeepsEveryByte) {
    const DamageCase& damage = GetParam();
    damage.prepare(file_, scratch_);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::string, std::string> before = snapshot(storeFolder_);
    {
        Log log;
        LogCapture capture(log);
        auto store = SettingsStore::open(file_, log);
        const std::vector<std::string> logged = errors(capture);
        switch (damage.outcome) {
            case Outcome::KeepsData:
                EXPECT_TRUE(holdsSaved(*store));
                EXPECT_FALSE(store->setAside());
                EXPECT_TRUE(logged.empty()) << logged.front();
                break;
            case Outcome::StartsFresh:
                EXPECT_TRUE(holdsNoneOfSaved(*store));
                EXPECT_FALSE(store->setAside());
                EXPECT_TRUE(logged.empty()) << logged.front();
                break;
            case Outcome::SetAside:
                EXPECT_TRUE(holdsNoneOfSaved(*store));
                expectMovedAsideWithItsBytes(*store, before);
                ASSERT_EQ(logged.size(), 1u);
                EXPECT_NE(logged[0].find(file_.string()), std::string::npos) << logged[0];
                if (store->setAside()) {
                    EXPECT_NE(logged[0].find(store->setAside()->string()), std::string::npos)
                        << logged[0];
                }
                break;
        }
        store->set("after", 42);
        EXPECT_TRUE(store->flush());
    }
    Log log;
    LogCapture capture(log);
    auto reopened = SettingsStore::open(file_, log);
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
    EXPECT_FALSE(reopened->setAside());
    EXPECT_EQ(reopened->get("after"), 42);
    EXPECT_EQ(holdsSaved(*reopened), damage.outcome == Outcome::KeepsData);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace engine
