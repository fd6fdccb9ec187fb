// What a store keeps, when it reaches the disk, and how a failed write is reported.

#include "engine/store/SettingsStore.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using store_test::RawDatabase;
using testing_support::TempFolder;

int countErrors(const LogCapture& capture) {
    int errors = 0;
    for (const auto& line : capture.lines()) errors += line.level == LogLevel::Error ? 1 : 0;
    return errors;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> openStore() { return SettingsStore::open(file_, log_); }

    Log log_;
    LogCapture capture_{log_};
    TempFolder folder_;
    // A folder that does not exist yet: open() has to create it.
    const std::filesystem::path file_ = folder_.path() / "data" / "game" / kSettingsFileName;
};

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopening) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    {
        auto store = openStore();
        store->set("lowest", kMin);
        store->set("highest", kMax);
        store->set("zero", 0);
        store->set("laps", 3);
        store->set("laps", 5);
        ASSERT_TRUE(store->flush());
    }
    auto store = openStore();
    EXPECT_EQ(store->file(), file_);
    EXPECT_EQ(store->get("lowest"), kMin);
    EXPECT_EQ(store->get("highest"), kMax);
    EXPECT_EQ(store->get("laps"), 5);
    EXPECT_TRUE(store->has("zero"));
    EXPECT_FALSE(store->has("missing"));
    EXPECT_EQ(store->get("missing"), 0);
    EXPECT_FALSE(store->setAside());
    EXPECT_EQ(countErrors(capture_), 0);
}

std::filesystem::perms modeOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions();
}

// The progress is nobody else's business; a folder that was there keeps its mode.
TEST_F(SettingsStoreTest, TheFoldersItMakesAreThePlayersAlone) {
    const mode_t usual = umask(022);
    const std::filesystem::perms before = modeOf(folder_.path());
    const bool opened = openStore()->canSave();
    umask(usual);
    EXPECT_TRUE(opened);
    EXPECT_EQ(modeOf(file_.parent_path()), std::filesystem::perms::owner_all);
    EXPECT_EQ(modeOf(file_.parent_path().parent_path()), std::filesystem::perms::owner_all);
    EXPECT_EQ(modeOf(folder_.path()), before);
}

// Keys that would break SQL built from text, or text handled as C strings.
TEST_F(SettingsStoreTest, KeysArePreservedByteForByte) {
    const std::string keys[] = {"",
                                "it's",
                                "x'); DELETE FROM settings; --",
                                "\xce\xba\xce\xbb\xce\xb5\xce\xb9\xce\xb4\xce\xaf",
                                "nul",
                                std::string("nul\0after", 9),
                                std::string(2000, 'k')};
    {
        auto store = openStore();
        for (int32_t i = 0; i < std::ssize(keys); ++i) store->set(keys[i], i + 100);
        ASSERT_TRUE(store->flush());
    }
    auto store = openStore();
    for (int32_t i = 0; i < std::ssize(keys); ++i) {
        EXPECT_EQ(store->get(keys[i]), i + 100) << "key #" << i;
    }
}

TEST_F(SettingsStoreTest, ChangesStayOffTheDiskUntilFlushed) {
    auto writer = openStore();
    writer->set("volume", 1);
    ASSERT_TRUE(writer->flush());
    writer->set("volume", 2);
    writer->set("added", 9);
    EXPECT_EQ(writer->get("volume"), 2);

    auto reader = openStore();
    EXPECT_EQ(reader->get("volume"), 1);
    EXPECT_FALSE(reader->has("added"));

    writer->deleteAll();
    EXPECT_FALSE(writer->has("volume"));
    EXPECT_EQ(openStore()->get("volume"), 1);

    writer.reset();  // dropped unflushed, not saved on the way out
    auto reopened = openStore();
    EXPECT_EQ(reopened->get("volume"), 1);
    EXPECT_FALSE(reopened->has("added"));
}

TEST_F(SettingsStoreTest, DeleteAllThenFlushEmptiesTheFile) {
    {
        auto store = openStore();
        store->set("volume", 4);
        ASSERT_TRUE(store->flush());
        store->set("laps", 3);  // pending, and forgotten along with the rest
        store->deleteAll();
        ASSERT_TRUE(store->flush());
    }
    auto store = openStore();
    EXPECT_FALSE(store->has("volume"));
    EXPECT_FALSE(store->has("laps"));
}

TEST_F(SettingsStoreTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    {
        auto store = openStore();
        store->set("volume", 4);
        store->set("laps", 3);
        ASSERT_TRUE(store->flush());
        store->deleteAll();
        store->set("laps", 3);  // the value it had before deleteAll must still be written
        store->set("horse", 12);
        ASSERT_TRUE(store->flush());
    }
    auto store = openStore();
    EXPECT_FALSE(store->has("volume"));
    EXPECT_EQ(store->get("laps"), 3);
    EXPECT_EQ(store->get("horse"), 12);
}

TEST_F(SettingsStoreTest, InMemoryStoreWritesNothing) {
    auto store = SettingsStore::inMemory(log_);
    store->set("volume", 6);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->get("volume"), 6);
    store->deleteAll();
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->has("volume"));
    EXPECT_TRUE(store->file().empty());
    EXPECT_EQ(countErrors(capture_), 0);
}

// A regular file where the folder should be: no permission trick, so it fails for root as well.
TEST_F(SettingsStoreTest, StoreWithoutItsFolderWorksInMemoryAndFlushFails) {
    const std::filesystem::path blocker = folder_.path() / "blocker";
    store_test::writeFile(blocker, "not a folder");
    const std::filesystem::path file = blocker / kSettingsFileName;

    auto store = SettingsStore::open(file, log_);
    EXPECT_EQ(countErrors(capture_), 1);
    EXPECT_TRUE(capture_.contains(LogLevel::Error, file.string()));
    EXPECT_EQ(store->file(), file);

    store->set("volume", 8);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(countErrors(capture_), 2);
    EXPECT_EQ(store->get("volume"), 8);
    EXPECT_EQ(store_test::readFile(blocker), "not a folder");
}

// Another connection holding the write lock makes a flush fail after a good open; the same
// changes, deleteAll included, must then land whole on the next flush.
TEST_F(SettingsStoreTest, FailedFlushKeepsItsChangesForTheNextFlush) {
    auto store = openStore();
    store->set("old", 1);
    ASSERT_TRUE(store->flush());
    store->deleteAll();
    store->set("new", 2);
    {
        RawDatabase other(file_);
        ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(countErrors(capture_), 1);
        EXPECT_TRUE(capture_.contains(LogLevel::Error, file_.string()));
        EXPECT_EQ(store->get("new"), 2);
        EXPECT_FALSE(store->has("old"));
        EXPECT_TRUE(other.execute("ROLLBACK"));
    }
    EXPECT_EQ(openStore()->get("old"), 1);  // the failed flush wrote nothing

    ASSERT_TRUE(store->flush());
    auto reopened = openStore();
    EXPECT_FALSE(reopened->has("old"));
    EXPECT_EQ(reopened->get("new"), 2);
}

// A copy of the file (a browser's storage) is made after each flush that changed the file, and
// only then.
TEST_F(SettingsStoreTest, TellsOfEachFlushThatReachedTheFile) {
    auto store = openStore();
    int written = 0;
    store->whenWritten([&] { ++written; });
    store->set("gold", 70);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(written, 1);
    ASSERT_TRUE(store->flush());  // nothing to write
    store->set("gold", 70);       // the value it holds
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(written, 1);
    store->set("gold", 140);
    {
        RawDatabase other(file_);
        ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(written, 1);
        EXPECT_TRUE(other.execute("ROLLBACK"));
    }
    store->deleteAll();
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(written, 2);
}

// What the child in FullDiskFailsAFlushUntilThereIsRoomAgain found wrong, as exit code bits.
enum FullDiskFault : int {
    kFullFlushSucceeded = 1,
    kFullFlushNotLogged = 2,
    kValueLostFromMemory = 4,
    kLaterFlushFailed = 8,
};

// Fails every write that grows a file, as a full disk does; for root as well. Process-wide, so
// it runs in a child.
int flushOnceWithoutRoomThenWithRoom(const std::filesystem::path& file) {
    std::signal(SIGXFSZ, SIG_IGN);  // get EFBIG from write() instead of being killed
    Log log;
    LogCapture capture(log);
    auto store = SettingsStore::open(file, log);
    store->set("volume", 5);
    rlimit room{};
    getrlimit(RLIMIT_FSIZE, &room);
    rlimit full = room;
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
    const bool fullFlush = store->flush();
    setrlimit(RLIMIT_FSIZE, &room);
    int faults = fullFlush ? kFullFlushSucceeded : 0;
    faults |= capture.contains(LogLevel::Error, file.string()) ? 0 : kFullFlushNotLogged;
    faults |= store->get("volume") == 5 ? 0 : kValueLostFromMemory;
    faults |= store->flush() ? 0 : kLaterFlushFailed;
    return faults;
}

TEST_F(SettingsStoreTest, FullDiskFailsAFlushUntilThereIsRoomAgain) {
    store_test::writeStore(file_, {{"volume", 4}});
    store_test::ChildProcess child([&] { _exit(flushOnceWithoutRoomThenWithRoom(file_)); });
    ASSERT_TRUE(child.started());
    const std::optional<int> status = child.wait();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0) << "bits of FullDiskFault";
    EXPECT_EQ(openStore()->get("volume"), 5);
    EXPECT_EQ(countErrors(capture_), 0);
}

// A file another process holds locked is busy, not damaged: it must stay where it is, intact.
TEST_F(SettingsStoreTest, LockedFileIsLeftInPlace) {
    store_test::writeStore(file_, {{"volume", 4}});
    {
        RawDatabase holder(file_);
        ASSERT_TRUE(holder.execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"));
        auto store = openStore();
        EXPECT_EQ(countErrors(capture_), 1);
        EXPECT_FALSE(store->setAside());
        store->set("volume", 5);
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(store->get("volume"), 5);
    }
    auto store = openStore();
    EXPECT_EQ(store->get("volume"), 4);
    EXPECT_FALSE(store->setAside());
    EXPECT_EQ(countErrors(capture_), 2);  // the open and the flush above, nothing since
}

}  // namespace
}  // namespace engine
