#pragma once
// The program under test as a release build would run it: the same executable beside the build's
// assets and scenes, but with the development flag of the build settings off (the tests' build
// is a development build, which shows placeholder ads instead of real ones). The executable is
// hard-linked where the file system allows it, else copied; the program finds its assets and
// scenes beside itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "tests/support/TempFolder.h"

namespace testing_support {

class ReleaseProgram {
public:
    explicit ReleaseProgram(const std::filesystem::path& program) {
        namespace fs = std::filesystem;
        const fs::path built = program.parent_path();
        executable_ = folder_.path() / program.filename();
        std::error_code error;
        fs::create_hard_link(program, executable_, error);
        if (error) fs::copy_file(program, executable_, error);
        if (error) ADD_FAILURE() << "cannot place the program: " << error.message();
        fs::create_directory_symlink(built / "assets", folder_ / "assets", error);
        fs::create_directory(folder_ / "scenes", error);
        for (const auto& scene : fs::directory_iterator(built / "scenes")) {
            if (scene.path().extension() != ".json") continue;
            fs::copy_file(scene.path(), folder_ / "scenes" / scene.path().filename(), error);
        }
        std::ifstream in(built / "scenes" / "build.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        settings["development"] = false;
        std::ofstream(folder_ / "scenes" / "build.json", std::ios::trunc) << settings.dump(2);
    }

    std::string executable() const { return executable_.string(); }

private:
    TempFolder folder_{"hr-release-program"};
    std::filesystem::path executable_;
};

}  // namespace testing_support
