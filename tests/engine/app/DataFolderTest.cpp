// An explicit data folder: made when missing, refused with its path when it cannot be one.

#include "engine/app/DataFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

// The folders it makes are the player's alone, whatever the usual mode of new files.
TEST(DataFolder, AMissingFolderIsMadeAndAnExistingOneTaken) {
    testing_support::TempFolder temp{"hr-data-folder"};
    const std::filesystem::path nested = temp / "a" / "b";
    const mode_t usual = umask(022);
    EXPECT_EQ(engine::prepareDataFolder(nested), "");
    umask(usual);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    for (const std::filesystem::path& made : {nested, nested.parent_path()}) {
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all)
            << made;
    }
    EXPECT_EQ(engine::prepareDataFolder(nested), "");
}

TEST(DataFolder, AFileOrAPlaceBelowOneIsRefusedByName) {
    testing_support::TempFolder temp{"hr-data-folder"};
    const std::filesystem::path file = temp / "progress";
    std::ofstream(file) << "kept";
    const std::string onFile = engine::prepareDataFolder(file);
    EXPECT_EQ(onFile, "--data-dir '" + file.string() + "' is not a folder");
    const std::string below = engine::prepareDataFolder(file / "inside");
    // Only the start is compared, because what follows the colon is the reason for the failure,
    // which this test leaves open.
    EXPECT_NE(below.find("'" + (file / "inside").string() + "' cannot be created: "),
              std::string::npos)
        << below;
    // A refusal must not cost the player the file that was in the way, so its content is read
    // back.
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "kept");
}

}  // namespace
