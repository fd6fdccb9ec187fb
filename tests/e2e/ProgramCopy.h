#pragma once
// The program under test with build settings of the test's own: the same executable beside the
// build's assets and scenes, its build settings file changed by the test. A release build's
// settings (as the release build writes them: the tests' build is a development build, which
// shows placeholder ads instead of real ones and reads the shipped cross-promotion list), or a
// broken build. The executable is hard-linked where
// the file system allows it, else copied; the program finds its assets and scenes beside itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "tests/e2e/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class ProgramCopy {
public:
    using Adjust = std::function<void(nlohmann::json& buildSettings)>;

    // The settings a release build writes beside its program (the build's own step makes them
    // from the source's file), whose banner downloads its list: here from a closed port of this
    // machine, so that nothing leaves it. A test that wants a list sets crossPromoListUrl to a
    // server of its own.
    static void releaseBuild(nlohmann::json& settings) {
        TempFolder written{"hr-release-settings"};
        const Outcome step =
            run(HR_CMAKE, {"-DINPUT=" HR_SOURCE_DIR "/scenes/build.json",
                           "-DOUTPUT=" + (written / "build.json").string(), "-DDEVELOPMENT=OFF",
                           "-P", HR_SOURCE_DIR "/cmake/WriteBuildSettings.cmake"});
        ASSERT_EQ(step.exitCode, 0) << step.err;
        std::ifstream in(written / "build.json");
        settings = nlohmann::json::parse(in);
        settings["crossPromoListUrl"] = "http://127.0.0.1:9/{0}/{1}/games.txt";
    }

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
