// Where the game's files go, from XDG_DATA_HOME and HOME.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"
#include "tests/engine/store/ScopedEnvironment.h"

namespace engine {
namespace {

// Runs one test per row of a table of environments: it puts the row's two variables in place, then
// asks for the data folder and for the reason there is none. The two answers must agree: a folder
// comes with an empty reason, an empty path with a reason that contains the row's text. An
// absolute XDG_DATA_HOME wins; when unset, empty or relative it gives way to .local/share under
// HOME.
struct DataDirCase {
    std::string name;
    std::optional<std::string> xdgDataHome;  // nullopt: unset
    std::optional<std::string> home;
    std::string packageId;
    std::filesystem::path expected;  // empty: no usable folder
    // Matched as a substring, so a row without a folder must fill it in: the empty default is
    // found in every string.
    const char* whyNone = "";        // part of the reason given when there is none
};

constexpr const char* kId = "com.example.derby";

// IdWithNul passes the length 9 (derby, the NUL, then /..) because a plain literal would end at
// the NUL and leave just derby.
const DataDirCase kCases[] = {
    {"XdgDataHome", "/xdg/data", "/home/rider", kId, "/xdg/data/com.example.derby"},
    {"XdgUnset", std::nullopt, "/home/rider", kId, "/home/rider/.local/share/com.example.derby"},
    {"XdgEmpty", "", "/home/rider", kId, "/home/rider/.local/share/com.example.derby"},
    {"XdgRelative", "data", "/home/rider", kId, "/home/rider/.local/share/com.example.derby"},
    {"NeitherSet", std::nullopt, std::nullopt, kId, "", "HOME is not set"},
    {"HomeEmpty", std::nullopt, "", kId, "", "HOME is not set"},
    {"HomeRelative", std::nullopt, "rider", kId, "", "HOME ('rider') is relative"},
    {"BothRelative", "data", "rider", kId, "",
     "XDG_DATA_HOME ('data') is relative and HOME ('rider') is relative"},
    {"XdgRelativeHomeUnset", "data", std::nullopt, kId, "",
     "XDG_DATA_HOME ('data') is relative and HOME is not set"},
    {"EmptyId", "/xdg/data", "/home/rider", "", "", "not a folder name"},
    {"IdWithSlash", "/xdg/data", "/home/rider", "com/example", "", "'com/example' is not"},
    {"IdAbsolute", "/xdg/data", "/home/rider", "/etc", "", "not a folder name"},
    {"IdDot", "/xdg/data", "/home/rider", ".", "", "not a folder name"},
    {"IdDotDot", "/xdg/data", "/home/rider", "..", "", "not a folder name"},
    {"IdWithNul", "/xdg/data", "/home/rider", std::string("derby\0/..", 9), "",
     "'derby\\x00/..' is not"},
};

class DefaultDataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DefaultDataDirTest, FollowsTheEnvironment) {
    const DataDirCase& c = GetParam();
    // Both overrides must outlive the two calls below; the old values return when the test body
    // ends.
    store_test::ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    store_test::ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(c.packageId), c.expected);
    const std::string why = whyNoDefaultDataDir(c.packageId);
    if (c.expected.empty()) {
        EXPECT_NE(why.find(c.whyNone), std::string::npos) << why;
    } else {
        EXPECT_EQ(why, "");
    }
}

// Row names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Environments, DefaultDataDirTest, ::testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace engine
