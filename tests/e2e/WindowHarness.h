#pragma once
// Running the real program in a window on a virtual X display of its own: child processes
// started without a shell, the display, xdotool for real X input, and screenshots (F12, kept in
// the progress folder) read back and measured by the share of pixels of a colour in a box. Tests
// derive their fixture from WindowRun; it skips where Xvfb or xdotool is missing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetLimits.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/FileBytes.h"
#include "tests/support/GlUnderTest.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace window_testing {

using namespace std::chrono_literals;

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t at = 0; at <= folders.size();) {
        const size_t end = std::min(folders.find(':', at), folders.size());
        if (access((folders.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// The game's own window runs (not its commands such as "race") open the context under test.
inline void addGlArguments(std::vector<std::string>& arguments) {
    const bool game =
        !arguments.empty() && std::filesystem::path(arguments.front()).filename() == "horse-racing";
    if (!game || (arguments.size() > 1 && !arguments[1].starts_with("--"))) return;
    const std::vector<std::string> gl = testing_support::glArguments();
    arguments.insert(arguments.end(), gl.begin(), gl.end());
}

// A child process, started without a shell; ended (SIGTERM) when it goes out of scope.
class Child {
public:
    Child(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment,
          const std::filesystem::path& output, int passFd = -1) {
        addGlArguments(arguments);
        std::vector<std::string> environment(extraEnvironment);
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGTERM);
            wait();
        }
    }
    bool started() const { return pid_ > 0; }
    // The exit code, or 128 + the signal; waits at most `limit`.
    std::optional<int> wait(std::chrono::seconds limit = 60s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        exited_ = true;
        return std::nullopt;
    }
    void stop() { kill(pid_, SIGTERM); }
    void send(int signal) { kill(pid_, signal); }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

// A virtual display of its own, numbered by the server (-displayfd), so tests never collide.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& log) {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24",
                                     "-nolisten", "tcp"},
            std::vector<std::string>{}, log, fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<Child> server_;
    std::string name_;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// A screenshot through the game's own decoder, its alpha (if any) left out.
inline std::optional<Picture> load(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes;
    std::string problem;
    if (!engine::readFileBytes(file, engine::asset_limits::kMaxFileBytes, bytes, problem))
        return std::nullopt;
    const auto decoded = engine::decodePicture(bytes.data(), bytes.size(), file.string(), problem);
    if (!decoded) return std::nullopt;
    Picture p{decoded->width, decoded->height, {}};
    const auto channels = static_cast<size_t>(decoded->channels);
    for (size_t at = 0; at < decoded->pixels.size(); at += channels)
        p.rgb.insert(p.rgb.end(), decoded->pixels.begin() + static_cast<std::ptrdiff_t>(at),
                     decoded->pixels.begin() + static_cast<std::ptrdiff_t>(at + 3));
    return p;
}

// A pixel box in window coordinates (from the top left).
struct Box {
    int x0, y0, x1, y1;
};
using Rgb = std::function<bool(int r, int g, int b)>;

// The share of the box's pixels that `match` accepts.
inline double share(const Picture& p, Box box, const Rgb& match) {
    int hits = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const unsigned char* px = &p.rgb[static_cast<size_t>((y * p.width + x) * 3)];
            hits += match(px[0], px[1], px[2]);
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / all : 0.0;
}

// The share of the box's pixels that differ clearly between two pictures of the same size.
inline double changedShare(const Picture& a, const Picture& b, Box box) {
    int differ = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const auto i = static_cast<size_t>((y * a.width + x) * 3);
            int most = 0;
            for (size_t c = 0; c < 3; ++c)
                most = std::max(most, std::abs(a.rgb[i + c] - b.rgb[i + c]));
            differ += most > 24;
            ++all;
        }
    }
    return all ? static_cast<double>(differ) / all : 0.0;
}
inline double changedShare(const Picture& a, const Picture& b) {
    return changedShare(a, b, Box{0, 0, a.width, a.height});
}

// For the game in a window: LeakSanitizer (GCC 12, glibc 2.36) crashed in its exit check, some
// runs after a shader cache or driver left a stale dynamic-TLS record ("Tracer caught signal 11",
// exit 1), never from a leak. Leaks are still checked; only dynamic TLS is no longer scanned.
inline constexpr const char* kSanitizerInAWindow = "ASAN_OPTIONS=intercept_tls_get_addr=0";

const Rgb gold = [](int r, int g, int b) { return r > 200 && g > 150 && g < 235 && b < 130; };
const Rgb white = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
// The speed gauge's fill: white, pulsing to red while the stamina is low.
const Rgb speedFill = [](int r, int g, int b) { return r > 200 && std::abs(g - b) < 40; };
const Rgb green = [](int r, int g, int b) { return g > 90 && g > r + 40 && g > b + 30; };
const Rgb gaugeGreen = [](int r, int g, int b) { return g > 170 && r < 130 && b < 150; };

class WindowRun : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    // The virtual display; false (after a failure) when it did not start.
    bool openDisplay() {
        display = std::make_unique<VirtualDisplay>(logs / "xvfb.log");
        EXPECT_FALSE(display->name().empty()) << "the virtual display did not start";
        return !display->name().empty();
    }
    // The environment of the game in the window: its display, llvmpipe's threads bounded, the
    // sanitizer's exit check as above.
    std::vector<std::string> gameEnvironment() const {
        return {"DISPLAY=" + display->name(), "LP_NUM_THREADS=4", kSanitizerInAWindow};
    }
    std::filesystem::path shot(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "horse-racing-%03d.png", n);
        return data / "screenshots" / name;
    }
    // Waits for screenshot n; its picture, or none after `limit`.
    std::optional<Picture> awaitShot(int n, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (std::filesystem::exists(shot(n))) {
                std::this_thread::sleep_for(300ms);  // written in one go, but let it land
                return load(shot(n));
            }
            std::this_thread::sleep_for(100ms);
        }
        return std::nullopt;
    }
    int xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        Child tool(arguments, {"DISPLAY=" + display->name()}, logs / "xdotool.log");
        return tool.wait(20s).value_or(-1);
    }
    // Waits for the game's window and gives it the focus.
    int focusGame() {
        return xdotool(
            {"search", "--sync", "--name", "horse-racing", "windowfocus", "--sync", "%1"});
    }
    // A real mouse click at (x, y) of the game's window.
    int click(int x, int y) {
        return xdotool({"search", "--name", "horse-racing", "mousemove", "--window", "%1",
                        std::to_string(x), std::to_string(y), "click", "1"});
    }
    // Presses F12 and waits for screenshot n.
    std::optional<Picture> takeShot(int n, std::chrono::seconds limit = 30s) {
        if (xdotool({"key", "F12"}) != 0) return std::nullopt;
        return awaitShot(n, limit);
    }

    void TearDown() override {
        if (!HasFailure()) return;
        // What the program said, to tell a slow machine from a broken game.
        std::ifstream in(logs / "game.log");
        std::string line, kept;
        while (std::getline(in, line)) {
            if (line.find("ALSA") == std::string::npos) kept += line + "\n";
        }
        // The screenshots outlive the test's folders, to be looked at.
        const auto shots =
            std::filesystem::temp_directory_path() /
            ("hr-window-failed-" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::error_code ignored;
        std::filesystem::remove_all(shots, ignored);
        std::filesystem::copy(data / "screenshots", shots, ignored);
        std::cerr << "screenshots kept in " << shots << "\n";
        std::cerr << "--- the program's output ---\n"
                  << kept.substr(kept.size() > 4000 ? kept.size() - 4000 : 0);
    }

    testing_support::TempFolder data{"hr-window-data"};
    testing_support::TempFolder logs{"hr-window-logs"};
    std::unique_ptr<VirtualDisplay> display;
};

}  // namespace window_testing
