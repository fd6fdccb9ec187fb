// The real program against what surrounds it: a window it cannot open, and the files a headless
// run leaves on the machine.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::environmentWithout;
using testing_support::Outcome;
using testing_support::run;
namespace fs = std::filesystem;

const std::vector<std::string> kDisplayVariables{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

struct NoWindowCase {
    const char* name;
    std::vector<std::string> environment;  // set beside no display at all
    const char* says;
};

void PrintTo(const NoWindowCase& c, std::ostream* out) {
    *out << c.name;
}

class NoWindow : public testing::TestWithParam<NoWindowCase> {};

// Without a window nothing would show and a run started from the desktop's menu would never end:
// the program says why and stops. --frames keeps a program that runs on anyway bounded.
TEST_P(NoWindow, TheProgramSaysWhyAndExitsWithOne) {
    testing_support::TempFolder folder{"hr-nowindow"};
    std::vector<std::string> environment = environmentWithout(kDisplayVariables);
    environment.insert(environment.end(), GetParam().environment.begin(),
                       GetParam().environment.end());
    const Outcome ran =
        run(HR_PROGRAM, {"--frames", "30", "--data-dir", folder.path().string()}, environment);
    EXPECT_EQ(ran.exitCode, 1) << ran.err;
    EXPECT_NE(ran.err.find(GetParam().says), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("--headless"), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, NoWindow,
                         testing::Values(NoWindowCase{"NoDisplay", {}, "there is no display"},
                                         NoWindowCase{"ADisplayThatIsNotThere",
                                                      {"DISPLAY=:9876"},
                                                      "the window cannot be opened"},
                                         NoWindowCase{"AVideoDriverThatFails",
                                                      {"SDL_VIDEODRIVER=none-such"},
                                                      "the window cannot be opened"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Every file below `root`, as paths relative to it.
std::vector<std::string> filesBelow(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        found.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A headless run plays no sound and keeps everything in its progress folder: no sound server is
// asked for (its client library would leave ~/.config/pulse), nothing in HOME or the temp folder.
TEST(Headless, ARunWritesNothingOutsideItsProgressFolder) {
    testing_support::TempFolder root{"hr-surroundings"};
    for (const char* folder : {"home", "tmp", "runtime"}) fs::create_directory(root / folder);
    fs::permissions(root / "runtime", fs::perms::owner_all);
    const fs::path progress = root / "home" / "progress";
    std::vector<std::string> environment = environmentWithout(
        {"HOME", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
         "XDG_STATE_HOME", "PULSE_SERVER", "PULSE_COOKIE", "PULSE_CLIENTCONFIG"});
    environment.push_back("HOME=" + (root / "home").string());
    environment.push_back("TMPDIR=" + (root / "tmp").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (root / "runtime").string());
    const Outcome ran = run(
        HR_PROGRAM, {"--headless", "--frames", "30", "--data-dir", progress.string()}, environment);
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_TRUE(fs::is_regular_file(progress / "settings.sqlite3"));
    std::string outside;
    for (const std::string& file : filesBelow(root.path())) {
        const bool made = file == "home" || file == "tmp" || file == "runtime";
        if (!made && !file.starts_with("home/progress")) outside += " " + file;
    }
    EXPECT_EQ(outside, "") << "written outside the progress folder";
}

}  // namespace
