// The real program in a window on a virtual X display: the autopilot rides a whole race through
// touches injected into the window's event queue, X input events from xdotool close the
// development build's placeholder ads and press the pause button, the Escape key and the end
// panel's CONTINUE, and F12 from xdotool takes screenshots that are checked for what a person
// would see. Skipped where Xvfb or xdotool is missing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/assets/AssetLimits.h"
#include "engine/assets/FileBytes.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t at = 0; at <= folders.size();) {
        const size_t end = std::min(folders.find(':', at), folders.size());
        if (access((folders.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// A child process, started without a shell; ended (SIGTERM) when it goes out of scope.
class Child {
public:
    Child(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment,
          const std::filesystem::path& output, int passFd = -1) {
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
std::optional<Picture> load(const std::filesystem::path& file) {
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

// Pixel boxes in window coordinates (from the top left), for a 960 x 540 window: half the race
// screen's 1080-line reference layout.
struct Box {
    int x0, y0, x1, y1;
};
using Rgb = std::function<bool(int r, int g, int b)>;

// The share of the box's pixels that `match` accepts.
double share(const Picture& p, Box box, const Rgb& match) {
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

const Rgb gold = [](int r, int g, int b) { return r > 200 && g > 150 && g < 235 && b < 130; };
const Rgb white = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
// The speed gauge's fill: white, pulsing to red while the stamina is low.
const Rgb speedFill = [](int r, int g, int b) { return r > 200 && std::abs(g - b) < 40; };
const Rgb green = [](int r, int g, int b) { return g > 90 && g > r + 40 && g > b + 30; };
const Rgb gaugeGreen = [](int r, int g, int b) { return g > 170 && r < 130 && b < 150; };

constexpr Box kTimer{330, 150, 630, 270};      // the countdown, mid-screen
constexpr Box kStamina{400, 466, 630, 479};    // the stamina fill, bottom centre
constexpr Box kSpeed{400, 496, 630, 509};      // the speed fill under it
constexpr Box kLeftButton{22, 412, 128, 518};  // the turn-left button, bottom left
constexpr Box kFaster{832, 412, 938, 518};     // the faster button, bottom right
constexpr Box kResume{360, 232, 600, 288};     // the pause panel's green button
constexpr Box kContinue{360, 338, 600, 392};   // the end panel's green button
constexpr Box kFinished{400, 118, 560, 152};   // "FINISHED" over the end panel's place
constexpr Box kAdBand{220, 84, 740, 106};      // the placeholder ad's gold band over its card
constexpr Box kAdClose{370, 272, 590, 318};    // its white CLOSE button

// The development build's placeholder in place of an interstitial, over the whole screen.
bool showsPlaceholderAd(const Picture& p) {
    return share(p, kAdBand, gold) > 0.6 && share(p, kAdClose, white) > 0.6;
}

class WindowedRace : public testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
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
    // Presses F12 and waits for that screenshot.
    std::optional<Picture> screenshot(std::chrono::seconds limit = 30s) {
        if (xdotool({"key", "F12"}) != 0) return std::nullopt;
        return awaitShot(++shots_, limit);
    }
    // Screenshots until one shows the placeholder ad, which is then closed by a click on CLOSE.
    std::optional<Picture> closePlaceholderAd(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            std::optional<Picture> taken = screenshot();
            if (!taken) return std::nullopt;
            if (showsPlaceholderAd(*taken)) {
                if (click(480, 295) != 0) return std::nullopt;
                return taken;
            }
        }
        return std::nullopt;
    }
    int click(int x, int y) {
        return xdotool({"search", "--name", "horse-racing", "mousemove", "--window", "%1",
                        std::to_string(x), std::to_string(y), "click", "1"});
    }
    int xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        Child tool(arguments, {"DISPLAY=" + display->name()}, logs / "xdotool.log");
        return tool.wait(20s).value_or(-1);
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
        const auto shots = std::filesystem::temp_directory_path() / "hr-window-failed";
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

private:
    int shots_ = 0;
};

TEST_F(WindowedRace, ARaceRiddenThroughTheWindowReachesTheEndPanelAndIsSaved) {
    // A race from the command line leaves the race type "race" stored for the next start.
    {
        Child seed({HR_PROGRAM, "race", "--horse", "0", "--type", "race", "--data-dir",
                    data.path().string()},
                   {}, logs / "seed.log");
        ASSERT_EQ(seed.wait(120s), 0);
    }
    engine::Log log;
    const auto storeFile = data / std::string(engine::kSettingsFileName);
    const int32_t goldBefore = engine::SettingsStore::open(storeFile, log)->get("GoldCurrent");
    const int32_t winsBefore = engine::SettingsStore::open(storeFile, log)->get("countWins");

    display = std::make_unique<VirtualDisplay>(logs / "xvfb.log");
    ASSERT_FALSE(display->name().empty()) << "the virtual display did not start";
    Child game({HR_PROGRAM, "--scene", "game", "--data-dir", data.path().string(), "--size",
                std::to_string(kWidth) + "x" + std::to_string(kHeight), "--autopilot",
                "--fast-forward", "2.5", "--seed", "3", "--log-level", "info"},
               {"DISPLAY=" + display->name(), "LP_NUM_THREADS=4"}, logs / "game.log");
    ASSERT_TRUE(game.started());
    ASSERT_EQ(
        xdotool({"search", "--sync", "--name", "horse-racing", "windowfocus", "--sync", "%1"}), 0);

    // 1. The race starts behind the placeholder of its interstitial; a click on CLOSE uncovers
    // the countdown over the track, the gauges and the buttons in their places. The countdown
    // runs on behind the placeholder, so a busy machine may show its last word: any will do.
    ASSERT_TRUE(closePlaceholderAd(60s)) << "no placeholder ad at the start of the race";
    const auto countdown = screenshot();
    ASSERT_TRUE(countdown) << "no screenshot at the countdown";
    ASSERT_EQ(countdown->width, kWidth);
    EXPECT_FALSE(showsPlaceholderAd(*countdown)) << "CLOSE closed the placeholder";
    EXPECT_GT(share(*countdown, kTimer, gold), 0.02) << "the countdown in gold, mid-screen";
    EXPECT_GT(share(*countdown, kStamina, gaugeGreen), 0.8) << "a full stamina gauge";
    EXPECT_GT(share(*countdown, kLeftButton, white), 0.05) << "the left arrow";
    EXPECT_GT(share(*countdown, kFaster, white), 0.05) << "the faster arrow";

    // 2. A real mouse click on the pause button opens the pause panel; Escape closes it.
    ASSERT_EQ(click(915, 130), 0);
    std::this_thread::sleep_for(700ms);
    const auto paused = screenshot(20s);
    ASSERT_TRUE(paused) << "no screenshot of the pause panel";
    EXPECT_GT(share(*paused, kResume, green), 0.5) << "the pause panel's resume button";
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(xdotool({"key", "Escape"}), 0);

    // 3. Mid-race: the horse is running (the speed gauge is filled) and the panel is gone.
    std::this_thread::sleep_for(8s);
    const auto running = screenshot();
    ASSERT_TRUE(running) << "no screenshot mid-race";
    EXPECT_GT(share(*running, kSpeed, speedFill), 0.3) << "the speed gauge";
    EXPECT_LT(share(*running, kResume, green), 0.2) << "the pause panel closed again";

    // 4. At the finish the race's second interstitial covers the end-of-race panel (a shot every
    // few seconds until it shows, or the race takes too long); closed, it leaves the panel.
    ASSERT_TRUE(closePlaceholderAd(240s)) << "no placeholder ad at the end of the race";
    std::this_thread::sleep_for(500ms);
    const auto finished = screenshot();
    ASSERT_TRUE(finished) << "no screenshot of the end-of-race panel";
    EXPECT_FALSE(showsPlaceholderAd(*finished)) << "CLOSE closed the placeholder";
    EXPECT_GT(share(*finished, kContinue, green), 0.5) << "the end panel's CONTINUE";
    EXPECT_GT(share(*finished, kFinished, gold), 0.05) << "FINISHED over the place";

    // 5. CONTINUE goes through the loading scene to the next race, behind a new placeholder.
    ASSERT_EQ(click(480, 365), 0);
    EXPECT_TRUE(closePlaceholderAd(60s)) << "no placeholder ad at the start of the next race";

    // A normal quit saves: the reward and the win are on the disk.
    game.stop();
    EXPECT_EQ(game.wait(30s), 0);
    auto store = engine::SettingsStore::open(storeFile, log);
    EXPECT_GT(store->get("GoldCurrent"), goldBefore);
    EXPECT_EQ(store->get("countWins"), winsBefore + 1);
}

}  // namespace
