// The generator as the build runs it: the files it writes, byte for byte the same on every run,
// and a clear error when it cannot write.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"
#include "tools/assetgen/AssetCatalogue.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), folder).generic_string());
    }
    return files;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> filesTheBuildExpects() {
    // The build's list of custom command outputs, passed in by tests/tools/CMakeLists.txt.
    std::set<std::string> files;
    std::stringstream list(HR_ASSET_FILES);
    for (std::string file; std::getline(list, file, ',');) files.insert(file);
    return files;
}

TEST(AssetGenerator, WritesTheSameBytesOnEveryRunAndExactlyTheFilesTheBuildExpects) {
    testing_support::TempFolder first("hr-assets-a");
    testing_support::TempFolder second("hr-assets-b");
    engine::Log log;
    ASSERT_TRUE(assetgen::writeAssets(first.path(), log));
    ASSERT_TRUE(assetgen::writeAssets(second.path() / "nested" / "assets", log));

    const std::set<std::string> written = filesUnder(first.path());
    // A file the build does not list would never be rebuilt; a listed one not written would make
    // every build run the generator again.
    EXPECT_EQ(written, filesTheBuildExpects());
    EXPECT_EQ(filesUnder(second.path() / "nested" / "assets"), written);
    for (const std::string& file : written) {
        const std::string bytes = contents(first.path() / file);
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_TRUE(bytes == contents(second.path() / "nested" / "assets" / file))
            << file << " differs between runs";
    }
}

TEST(AssetGenerator, ReportsAFolderItCannotWriteAndStops) {
    testing_support::TempFolder folder("hr-assets-blocked");
    // A plain file where the models folder should go.
    std::ofstream(folder / "models") << "in the way";
    engine::Log log;
    engine::LogCapture capture(log);
    EXPECT_FALSE(assetgen::writeAssets(folder.path(), log));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, (folder / "models").string()))
        << "the message names the folder";
    EXPECT_EQ(contents(folder / "models"), "in the way");
    EXPECT_FALSE(fs::exists(folder / "textures")) << "nothing after the failure was written";
}

}  // namespace
