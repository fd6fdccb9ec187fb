// Where the game's files go, from XDG_DATA_HOME and HOME.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"
#include "tests/engine/store/ScopedEnvironment.h"

namespace engine {
namespace {

// One row of the table: the two variables and the package id that go in, and the folder that must
// come out. An empty `expected` is matched against an empty path.
struct DataDirCase {
    std::string name;
    std::optional<std::string> xdgDataHome;  // nullopt: unset
    std::optional<std::string> home;
    std::string packageId;
    std::filesystem::path expected;  // empty: no usable folder
};

constexpr const char* kId = "com.example.derby";

// An unset, empty or relative XDG_DATA_HOME falls back to HOME/.local/share, and a missing or
// relative HOME then leaves no folder at all. The id must be a single folder name, so the rows
// with "/etc" or ".." expect nothing. IdWithNul passes its length, 9, because a plain C string
// would end after "derby" and lose the part that makes the id bad.
const DataDirCase kCases[] = {
    {"XdgDataHome", "/xdg/data", "/home/rider", kId, "/xdg/data/com.example.derby"},
    {"XdgUnset", std::nullopt, "/home/rider", kId, "/home/rider/.local/share/com.example.derby"},
    {"XdgEmpty", "", "/home/rider", kId, "/home/rider/.local/share/com.example.derby"},
    {"XdgRelative", "data", "/home/rider", kId, "/home/rider/.local/share/com.example.derby"},
    {"NeitherSet", std::nullopt, std::nullopt, kId, ""},
    {"HomeRelative", std::nullopt, "rider", kId, ""},
    {"EmptyId", "/xdg/data", "/home/rider", "", ""},
    {"IdWithSlash", "/xdg/data", "/home/rider", "com/example", ""},
    {"IdAbsolute", "/xdg/data", "/home/rider", "/etc", ""},
    {"IdDot", "/xdg/data", "/home/rider", ".", ""},
    {"IdDotDot", "/xdg/data", "/home/rider", "..", ""},
    {"IdWithNul", "/xdg/data", "/home/rider", std::string("derby\0/..", 9), ""},
};

class DefaultDataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DefaultDataDirTest, FollowsTheEnvironment) {
    const DataDirCase& c = GetParam();
    // Both variables are set or cleared for each case, so the values of the machine running the
    // test play no part.
    store_test::ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    store_test::ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(c.packageId), c.expected);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Environments, DefaultDataDirTest, ::testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace engine
