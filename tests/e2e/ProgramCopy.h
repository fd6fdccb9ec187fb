#pragma once
// The program under test with build settings of the test's own: the same executable beside the
// build's assets and scenes, its build settings file changed by the test. A release build's
// settings (the development flag off: the tests' build is a development build, which shows
// placeholder ads instead of real ones), or a broken build. The executable is hard-linked where
// the file system allows it, else copied; the program finds its assets and scenes beside itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "tests/support/TempFolder.h"

namespace testing_support {

class ProgramCopy {
public:
    using Adjust = std::function<void(nlohmann::json& buildSettings)>;

    // The settings of a release build.
    static void releaseBuild(nlohmann::json& settings) { settings["development"] = false; }

    ProgramCopy(const std::filesystem::path& program, const Adjust& adjust) {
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
        adjust(settings);
        std::ofstream(folder_ / "scenes" / "build.json", std::ios::trunc) << settings.dump(2);
    }

    std::string executable() const { return executable_.string(); }

private:
    TempFolder folder_{"hr-program-copy"};
    std::filesystem::path executable_;
};

}  // namespace testing_support
