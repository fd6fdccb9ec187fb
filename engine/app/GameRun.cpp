#include "engine/app/GameRun.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/app/BugReport.h"
#include "engine/app/Platform.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ScreenNotice.h"

namespace engine {

namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

// The number after the highest screenshot already in `folder`, so that a new run never writes over
// the pictures of an earlier one.
int nextScreenshotNumber(const std::filesystem::path& folder) {
    int highest = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        int number = 0;
        char tail[8] = {};
        if (std::sscanf(name.c_str(), "horse-racing-%d.%4s", &number, tail) == 2 &&
            std::string_view(tail) == "png") {
            highest = std::max(highest, number);
        }
    }
    return highest + 1;
}

// F12 keeps a picture of the frame in the progress folder's screenshots/, numbered on from the
// pictures already there.
void saveScreenshotOnRequest(World& world, Renderer& renderer, const InputState& input,
                             const std::filesystem::path& dataFolder, int& next) {
    if (!input.keyWentDown(Key::F12)) return;
    if (dataFolder.empty()) {
        world.log().warning("screenshots are kept with the progress, which has no folder here");
        return;
    }
    const std::filesystem::path folder = dataFolder / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (next == 0) next = nextScreenshotNumber(folder);
    char name[32];
    std::snprintf(name, sizeof name, "horse-racing-%03d.png", next++);
    const std::filesystem::path file = folder / name;
    const std::string error = renderer.writeScreenshot(file);
    if (error.empty()) {
        world.log().info("screenshot " + file.string());
    } else {
        world.log().error("the screenshot was not written: " + error);
    }
}

// F9 writes a bug report into the progress folder and says where, on the screen and in the log.
void reportBugOnRequest(World& world, Platform& platform, const std::filesystem::path& dataFolder) {
    if (!platform.input().keyWentDown(Key::F9)) return;
    const BugReportResult report = writeBugReport(
        world, platform.store(), platform.replayRecorder(), platform.renderer(), dataFolder);
    if (!report.error.empty()) {
        world.log().error("the bug report was not written: " + report.error);
        ScreenNotice::show(world, "The bug report was not written: " + report.error);
        return;
    }
    world.log().info("bug report written to " + report.folder.string());
    ScreenNotice::show(world, "Bug report written to " + report.folder.string());
}

// Returns false when a picture was asked for but could not be written.
bool writeScreenshot(World& world, Platform& platform, const AppOptions& options) {
    if (!options.screenshot) return true;
    if (!platform.renderer()) {
        world.log().warning("no screenshot is written without a window");
        return true;
    }
    const std::string error = platform.renderer()->writeScreenshot(*options.screenshot);
    if (error.empty()) return true;
    world.log().error("the screenshot was not written: " + error);
    return false;
}

// Said at start, so that a broken build is plain before a player reaches the missing scene (which
// then fails to load and leaves the current one in place).
void reportMissingScenes(World& world) {
    for (const std::string& scene : world.build().scenes) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(world.build().sceneFile(scene), error)) {
            world.log().error("the build names the scene '" + scene + "', but its file " +
                              world.build().sceneFile(scene).string() + " is missing");
        }
    }
}

}  // namespace

std::unique_ptr<GameRun> GameRun::start(const GameStart& start, int& exitCode) {
    const ApplicationInfo& info = start.info;
    const AppOptions& options = start.options;
    std::string error;
    std::unique_ptr<Session> session = Session::open(start.session, error);
    if (!session) {
        // The build settings were read before: what is left to fail is the window.
        std::fprintf(stderr, "%s: %s%s\n", info.name.c_str(), error.c_str(),
                     options.headless ? "" : "; --headless runs without a window");
        exitCode = 1;
        return nullptr;
    }
    World& world = session->world();
    world.log().debug("random seed " + std::to_string(start.session.seed));
    reportMissingScenes(world);
    exitCode = 1;
    // The first scene always comes first, even when another is asked for: what it keeps across
    // loads (the player's progress) is what every later scene relies on.
    if (!world.loadSceneNow(0)) return nullptr;
    if (info.atStart) info.atStart(world);
    if (options.scene && !world.loadSceneNow(*options.scene)) return nullptr;
    for (const std::string& given : options.switches) {
        for (const ApplicationInfo::Switch& s : info.switches) {
            if (s.described.name == given && s.apply) s.apply(world);
        }
    }
    exitCode = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    return std::unique_ptr<GameRun>(new GameRun(std::move(session), options, start.started));
}

GameRun::GameRun(std::unique_ptr<Session> session, const AppOptions& options,
                 SceneShownLog::Clock::time_point started)
    : session_(std::move(session)),
      options_(options),
      shown_(started),
      pace_(LoopPace::Clock::now()) {}

GameRun::~GameRun() = default;

World& GameRun::world() {
    return session_->world();
}

Window* GameRun::window() {
    return session_->platform().window();
}

bool GameRun::paced() const {
    if (options_.frames) return false;
    const Window* window = session_->platform().window();
    return !window || !window->vsync();
}

int GameRun::framesPerSecond() const {
    return session_->world().clock().framesPerSecond();
}

bool GameRun::ended() const {
    if (options_.frames && frame_ >= *options_.frames) return true;
    return stopRequested || session_->world().quitRequested();
}

GameRun::Turn GameRun::windowTurn() {
    World& world = session_->world();
    Platform& platform = session_->platform();
    Window& window = *platform.window();
    InputState& input = platform.input();
    Turn turn;
    if (ended()) {
        turn.stop = true;
        return turn;
    }
    const Window::Happenings happened = window.pumpEvents(input);
    if (happened.focusLost) {
        world.log().info("the window went to the background");
        world.deliverFocusLost();
    }
    if (happened.closeRequested) {
        turn.stop = true;
        return turn;
    }
    turn.started = LoopPace::Clock::now();
    // A run of a fixed frame count (a test, a recording) keeps every frame.
    const bool still = world.clock().timeScale() == 0.0f && !options_.frames;
    const LoopPace::Step step =
        pace_.next({window.hidden(), still && !happened.anyEvent}, turn.started);
    if (!step.runFrame) {
        turn.waitMilliseconds = step.waitMilliseconds;
        return turn;
    }
    runWorldFrame(world, step.frameSeconds);
    if (platform.renderer()) {
        saveScreenshotOnRequest(world, *platform.renderer(), input, session_->dataFolder(),
                                screenshots_);
    }
    reportBugOnRequest(world, platform, session_->dataFolder());
    turn.ranFrame = true;
    ++frame_;
    return turn;
}

void GameRun::runWorldFrame(World& world, float seconds) {
    shown_.beforeFrame(world);
    world.runFrame(seconds * options_.fastForward);
    shown_.afterFrame(world);
}

bool GameRun::headlessFrame() {
    if (ended()) return false;
    World& world = session_->world();
    runWorldFrame(world, kHeadlessFrameSeconds);
    reportBugOnRequest(world, session_->platform(), session_->dataFolder());
    ++frame_;
    return true;
}

void GameRun::wentOutOfSight() {
    World& world = session_->world();
    Platform& platform = session_->platform();
    // The window's own news of it (queued before this is called) goes with the pump, which lets
    // go of whatever was held, as for a hidden window; the game hears of it once, here.
    if (Window* window = platform.window()) window->pumpEvents(platform.input());
    world.log().info("the page went out of sight");
    world.deliverFocusLost();
    // Rests as a hidden window does: the first frame back counts as one ordinary frame.
    pace_.next({true, false}, LoopPace::Clock::now());
    platform.store().flush();
}

int GameRun::finish() {
    World& world = session_->world();
    Platform& platform = session_->platform();
    const bool pictured = writeScreenshot(world, platform, options_);
    world.quit();
    // Anything written since the last save (the tutorial flag) reaches the disk on the way out.
    platform.store().flush();
    return pictured ? 0 : 1;
}

}  // namespace engine
