// The game as `cmake --install` lays it out: installed into a prefix, the prefix moved elsewhere,
// the program started from there finds its scenes and assets beside its own place and saves the
// progress; without them it names the folders it looked in.

#include <gtest/gtest.h>

#include "tests/e2e/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Outcome;
using testing_support::run;
namespace fs = std::filesystem;

class Installed : public testing::Test {
protected:
    void SetUp() override {
        const Outcome installed =
            run(HR_CMAKE, {"--install", HR_BUILD_DIR, "--prefix", (root / "first").string()});
        ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
        fs::rename(root / "first", prefix);
    }
    Outcome start(const std::vector<std::string>& arguments) {
        return run((prefix / "bin" / "horse-racing").string(), arguments);
    }

    testing_support::TempFolder root{"hr-install"};
    const fs::path prefix = root / "moved";
};

TEST_F(Installed, TheMovedProgramRunsFromItsPrefixAndSavesTheProgress) {
    for (const char* file :
         {"share/horse-racing/scenes/build.json", "share/horse-racing/assets/icons/64.png",
          "share/applications/com.tessaly.horseracing.desktop",
          "share/metainfo/com.tessaly.horseracing.metainfo.xml",
          "share/icons/hicolor/256x256/apps/com.tessaly.horseracing.png",
          "share/man/man6/horse-racing.6.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    const fs::path progress = root / "progress";
    const Outcome ran = start({"--headless", "--frames", "5", "--data-dir", progress.string()});
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_TRUE(fs::is_regular_file(progress / "settings.sqlite3"));
    const Outcome version = start({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("horse-racing " HR_VERSION " (commit ", 0), 0u) << version.out;
}

// Software centres show the content rating; a game with ads must say so.
TEST_F(Installed, TheMetadataDeclaresTheAds) {
    const std::string metadata =
        testing_support::readFile(prefix / "share/metainfo/com.tessaly.horseracing.metainfo.xml");
    const std::string attribute = "<content_attribute id=\"money-advertising\">";
    const size_t at = metadata.find(attribute);
    ASSERT_NE(at, std::string::npos) << metadata;
    const size_t value = at + attribute.size();
    EXPECT_EQ(metadata.substr(value, metadata.find('<', value) - value), "mild");
}

TEST_F(Installed, WithoutItsFilesTheProgramSaysWhereItLooked) {
    fs::remove_all(prefix / "share" / "horse-racing");
    const Outcome ran = start({"--headless", "--frames", "1", "--data-dir", (root / "p").string()});
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_NE(ran.err.find((prefix / "bin").string()), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find((prefix / "share" / "horse-racing").string()), std::string::npos)
        << ran.err;
}

}  // namespace
