#pragma once
// The race scene of the real build, a few seconds after the start, for the benchmarks that
// measure whole frames (or the main menu beside it): windowed (SDL's offscreen driver unless
// another is chosen) or headless.

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/app/Session.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"
#include "game/race/RaceType.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

inline double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct RaceSessionOptions {
    bool windowed = true;
    // No ads unless asked for, so that a frame is the race's alone.
    engine::AdNetworkChoice ads = engine::AdNetworkChoice::None;
    // Changes to the build's settings before the session opens (the ad network's delays).
    std::function<void(engine::BuildSettings&)> adjust{};
    // The main menu, left alone, in place of the race.
    bool menu = false;
};

// Null, with `error` set, when it cannot be set up.
inline std::unique_ptr<engine::Session> openRace(const RaceSessionOptions& race,
                                                 double& firstFrameSeconds, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto start = std::chrono::steady_clock::now();
    engine::SessionOptions options;
    options.programFolder = HR_PROGRAM_FOLDER;
    engine::BuildSettingsResult build = engine::loadProgramBuildSettings(HR_PROGRAM_FOLDER);
    if (!build.settings) {
        error = build.error;
        return nullptr;
    }
    if (race.adjust) race.adjust(*build.settings);
    options.build = std::move(build.settings);
    options.registerComponents = game::registerGameComponents;
    options.logLevel = engine::LogLevel::Error;
    options.headless = !race.windowed;
    options.ads = race.ads;
    options.window.width = 1280;
    options.window.height = 720;
    auto session = engine::Session::open(options, error);
    if (!session) return nullptr;
    engine::World& world = session->world();
    if (race.windowed && !session->platform().renderer()) {
        error = "no window here";
        return nullptr;
    }
    if (!world.loadSceneNow(0) || !game::PlayerData::instance) {
        error = "the first scene did not bring the player's progress";
        return nullptr;
    }
    if (race.menu) {
        // A returning player's menu: the first run's tutorial would stop time and the drawing.
        game::PlayerData::instance->tutorialShow = true;
        // The first scene goes on to the menu by itself, as the game starts.
        for (int frame = 0; frame < 10 * 60 && world.activeScene()->name() != "menu"; ++frame)
            world.runFrame(kFrameSeconds);
        if (world.activeScene()->name() != "menu") {
            error = "the menu did not come on";
            return nullptr;
        }
        firstFrameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int frame = 0; frame < 2 * 60; ++frame) world.runFrame(kFrameSeconds);
        return session;
    }
    game::PlayerData::instance->selectedHorseId = 0;
    game::PlayerData::instance->raceType = game::RaceType::Race;
    if (!world.loadSceneNow("game")) {
        error = "the race scene did not load";
        return nullptr;
    }
    world.runFrame(kFrameSeconds);
    firstFrameSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Past the countdown, with the field under way.
    for (int frame = 0; frame < 6 * 60; ++frame) world.runFrame(kFrameSeconds);
    return session;
}

}  // namespace bench
