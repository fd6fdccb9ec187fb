// The name a damaged file is moved to, and what happens when it is taken.

#include "engine/store/SetAside.h"

#include <gtest/gtest.h>

#include "tests/engine/store/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using store_test::readFile;
using store_test::withSuffix;
using store_test::writeFile;

TEST(SetAsideTest, NeverReplacesAFileAndKeepsCompanionsTogether) {
    testing_support::TempFolder folder;
    const fs::path file = folder.path() / "settings.sqlite3";
    writeFile(file, "damaged");
    writeFile(withSuffix(file, "-wal"), "its log");
    const fs::path stamped = folder.path() / "settings.sqlite3.damaged-20240305T060708Z";
    writeFile(stamped, "set aside earlier");
    // Only a companion's name is taken: the main name alone being free is not enough.
    writeFile(withSuffix(stamped, "-2-wal"), "another log");

    const sys_seconds when = sys_days{year{2024} / 3 / 5} + 6h + 7min + 8s;
    const store::SetAsideResult result = store::setAsideDamagedFile(file, when);

    ASSERT_TRUE(result.movedTo) << result.error;
    EXPECT_EQ(*result.movedTo, withSuffix(stamped, "-3"));
    EXPECT_EQ(readFile(*result.movedTo), "damaged");
    EXPECT_EQ(readFile(withSuffix(*result.movedTo, "-wal")), "its log");
    EXPECT_EQ(readFile(stamped), "set aside earlier");
    EXPECT_EQ(readFile(withSuffix(stamped, "-2-wal")), "another log");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(withSuffix(file, "-wal")));
}

}  // namespace
}  // namespace engine
