// The program's screenshots when they cannot be written, in a window of SDL's offscreen driver
// (no display needed): --screenshot FILE makes the run fail, F12 only logs the error and plays on.
// A full disk is a device that takes nothing (/dev/full) or a file size limit on the program.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Outcome;

constexpr const char* kNotWritten = "[error] the screenshot was not written: ";

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class Screenshots : public testing::Test {
protected:
    Screenshots() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // an explicit choice stays
        std::ofstream(folder / "file") << "a file, so no folder can be made under it";
    }
    // The program in its offscreen window with its progress in `data`; where no window opens,
    // a run takes no pictures, and the test fails saying so.
    Outcome run(std::vector<std::string> arguments, const std::string& fileSizeLimit = "") {
        arguments.insert(arguments.end(), {"--data-dir", data.string()});
        Outcome outcome;
        if (fileSizeLimit.empty()) {
            outcome = testing_support::run(HR_PROGRAM, arguments);
        } else {
            arguments.insert(arguments.begin(), {"--fsize=" + fileSizeLimit, HR_PROGRAM});
            // Ignored signals stay ignored in the child: a write past the limit fails instead of
            // ending the program.
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            outcome = testing_support::run("/usr/bin/prlimit", arguments);
            std::signal(SIGXFSZ, previous);
        }
        if (has(outcome.err, "without a window")) ADD_FAILURE() << "no window opened here";
        return outcome;
    }

    testing_support::TempFolder folder{"hr-e2e-shot"};
    std::filesystem::path data = folder / "data";
};

TEST_F(Screenshots, AScreenshotFileThatCannotBeWrittenIsAnErrorAndExitsWithOne) {
    for (const std::filesystem::path& file :
         {std::filesystem::path("/dev/full"), folder / "file" / "shots" / "last.png"}) {
        SCOPED_TRACE(file);
        const Outcome outcome = run({"--frames", "3", "--screenshot", file.string()});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(has(outcome.err, kNotWritten)) << outcome.err;
        EXPECT_TRUE(has(outcome.err, "'" + file.string() + "'")) << outcome.err;
    }
}

// The menu's frame makes a picture of a few hundred kilobytes, far past the limit; the store
// and the log stay well within it.
TEST_F(Screenshots, AnF12ScreenshotThatCannotBeWrittenIsLoggedAndTheGamePlaysOn) {
    const auto script = folder / "f12.txt";
    std::ofstream(script) << "0 keydown F12\n0.05 keyup F12\n";
    const std::vector<std::string> f12{"--scene",  "menu",          "--frames", "30",
                                       "--script", script.string(), "--ads",    "none"};
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string fileSizeLimit;
    };
    for (const Case& c :
         {Case{"a full disk", [] {}, "65536"}, Case{"a folder that cannot be made",
                                                    [&] {
                                                        std::filesystem::create_directories(data);
                                                        std::ofstream(data / "screenshots")
                                                            << "a file where the folder goes";
                                                    },
                                                    ""}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        c.prepare();
        const Outcome outcome = run(f12, c.fileSizeLimit);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_TRUE(has(outcome.err, kNotWritten)) << outcome.err;
        EXPECT_TRUE(has(outcome.err, "horse-racing-001.png'")) << outcome.err;
        if (std::filesystem::is_directory(data / "screenshots")) {
            EXPECT_TRUE(std::filesystem::is_empty(data / "screenshots")) << "no cut picture";
        }
    }
}

}  // namespace
