// The store's format number: a store of an older format is brought up to date at open, in one
// transaction, keeps every value and gains an identity. A store of a newer format is covered by
// DamagedStoreTest.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Written by the game before stores carried a format number.
const fs::path kVersion0Store = fs::path(HR_STORE_FIXTURES) / "version0.sqlite3";
const store_test::KeyValues kVersion0Values = {{"GoldCurrent", 4321},
                                               {"UpperTokenCount", 12},
                                               {"horse0bought", 1},
                                               {"horse3stamina", 4},
                                               {"countWins", 3}};

constexpr int64_t kCurrentFormat = 2;

int64_t formatOf(const fs::path& file) {
    return store_test::RawDatabase(file).queryInteger("PRAGMA user_version");
}

int64_t identitiesOf(const fs::path& file) {
    return store_test::RawDatabase(file).queryInteger("SELECT count(*) FROM store_identity");
}

class FormatVersionTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(kVersion0Store, file_); }

    void expectVersion0Values(const SettingsStore& store) {
        for (const auto& [key, value] : kVersion0Values) EXPECT_EQ(store.get(key), value) << key;
    }

    Log log_;
    LogCapture capture_{log_};
    testing_support::TempFolder folder_;
    const fs::path file_ = folder_.path() / kSettingsFileName;
};

TEST_F(FormatVersionTest, Version0StoreIsMigratedAtOpenWithEveryValue) {
    ASSERT_EQ(formatOf(file_), 0);
    {
        auto store = SettingsStore::open(file_, log_);
        expectVersion0Values(*store);
        EXPECT_TRUE(store->canSave());
    }
    EXPECT_EQ(formatOf(file_), kCurrentFormat);
    EXPECT_EQ(identitiesOf(file_), 1);
    const std::string migrated = store_test::readFile(file_);
    {
        auto store = SettingsStore::open(file_, log_);
        expectVersion0Values(*store);
    }
    EXPECT_TRUE(store_test::readFile(file_) == migrated) << "an up-to-date store was rewritten";
    EXPECT_TRUE(capture_.lines().empty()) << capture_.lines().front().text;
}

// Another connection holds the write lock: the migration cannot start, the file stays as it was
// and is served read-only, and the next start migrates it.
TEST_F(FormatVersionTest, MigrationThatCannotRunLeavesTheOldFormatForTheNextStart) {
    {
        store_test::RawDatabase other(file_);
        ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
        auto store = SettingsStore::open(file_, log_);
        expectVersion0Values(*store);
        EXPECT_FALSE(store->canSave());
        EXPECT_FALSE(store->readOnlyReason().empty());
        EXPECT_TRUE(other.execute("ROLLBACK"));
    }
    EXPECT_EQ(formatOf(file_), 0);
    auto store = SettingsStore::open(file_, log_);
    expectVersion0Values(*store);
    EXPECT_TRUE(store->canSave());
    EXPECT_EQ(formatOf(file_), kCurrentFormat);
}

// A store of the last format without an identity, left by a killed game with its changes still in
// the log: the log is its own and is kept, and the store gains an identity.
TEST_F(FormatVersionTest, AStoreWithoutIdentityKeepsTheChangesInItsLog) {
    const fs::path live = folder_.path() / "live.sqlite3";
    {
        store_test::RawDatabase writer(live);
        ASSERT_TRUE(writer.execute(
            "PRAGMA journal_mode=WAL; CREATE TABLE settings(key TEXT PRIMARY KEY "
            "NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
            "PRAGMA user_version = 1; INSERT INTO settings VALUES ('GoldCurrent', 5)"));
        ASSERT_TRUE(
            writer.execute("PRAGMA wal_checkpoint(TRUNCATE);"
                           "UPDATE settings SET value = 750 WHERE key = 'GoldCurrent'"));
        fs::remove(file_);
        for (const char* suffix : {"", "-wal"}) {
            fs::copy_file(store_test::withSuffix(live, suffix),
                          store_test::withSuffix(file_, suffix));
        }
    }
    ASSERT_GT(fs::file_size(store_test::withSuffix(file_, "-wal")), 0u);
    {
        auto store = SettingsStore::open(file_, log_);
        EXPECT_EQ(store->get("GoldCurrent"), 750);
        EXPECT_TRUE(store->canSave());
    }
    EXPECT_EQ(identitiesOf(file_), 1);
    EXPECT_TRUE(capture_.lines().empty()) << capture_.lines().front().text;
}

}  // namespace
}  // namespace engine
