#pragma once
// A race in the real race scene, set up from the player's progress through the same session as
// the program: the fixture of the race flow and race menu tests. The build is a release build,
// unless a development build is asked for, and its ad network a scripted one that the test
// drives: as long as the test makes no ad ready, no ad shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/app/Session.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/GameComponents.h"
#include "game/progress/PlayerData.h"
#include "game/race/CheckpointsController.h"
#include "game/race/RaceController.h"

namespace testing_support {

using game::RaceType;

inline constexpr float kRaceFrame = 1.0f / 60.0f;

class RaceScene : public testing::Test {
protected:
    RaceScene() : RaceScene(false) {}
    // `gamepads`: read game controllers, headless as they are. `dataDir`: keep the progress
    // (and the player's files) there instead of in memory.
    explicit RaceScene(bool development, bool gamepads = false,
                       std::optional<std::filesystem::path> dataDir = std::nullopt) {
        open(development, gamepads, std::move(dataDir));
    }

    // Ends the session (a normal quit, which saves) and opens a new one, as a new run of the
    // program would.
    void reopen(bool development, std::optional<std::filesystem::path> dataDir) {
        race = nullptr;
        data = nullptr;
        session.reset();
        open(development, false, std::move(dataDir));
    }

    void open(bool development, bool gamepads, std::optional<std::filesystem::path> dataDir) {
        engine::SessionOptions options;
        options.programFolder = HR_PROGRAM_FOLDER;
        options.build = engine::loadProgramBuildSettings(HR_PROGRAM_FOLDER).settings;
        EXPECT_TRUE(options.build);
        if (options.build) options.build->development = development;
        options.registerComponents = game::registerGameComponents;
        options.seed = 7;
        options.logLevel = engine::LogLevel::Warning;
        options.gamepads = gamepads;
        options.dataDir = std::move(dataDir);
        std::string error;
        session = engine::Session::open(options, error);
        EXPECT_NE(session, nullptr) << error;
        world = &session->world();
        platform = &session->platform();
        world->provide<engine::AdNetwork>(ads);
        EXPECT_TRUE(world->loadSceneNow(0));
        data = game::PlayerData::instance.get();
    }

    game::RaceController& start(int horse, RaceType type, int wins = 0) {
        data->selectedHorseId = horse;
        data->raceType = type;
        data->countWins = wins;
        EXPECT_TRUE(world->loadSceneNow("game"));
        race = world->findComponent<game::RaceController>();
        world->runFrame(1.0f / 60.0f);  // the checkpoint tables are built before the first frame
        return *race;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kRaceFrame + 0.5f); ++i) {
            world->runFrame(kRaceFrame);
        }
    }
    engine::Vec3 startPoint(size_t index) const {
        auto* container = world->findObject("StartPoints");
        return index == 0 ? container->transform().position()
                          : container->descendants()[index - 1]->transform().position();
    }
    // Makes the player's place `place` at the finish: the rivals before it a lap ahead.
    void finishIn(int place) {
        auto& checkpoints = *race->checkpointsController;
        checkpoints.countOfEndedLaps[0] = checkpoints.maxCountLap;
        for (size_t i = 1; i < checkpoints.countOfEndedLaps.size(); ++i) {
            checkpoints.countOfEndedLaps[i] =
                static_cast<int>(i) < place ? checkpoints.maxCountLap + 1 : 0;
        }
        race->EndRace();
    }
    std::string endLabel(const char* name) const {
        return world->findObject(std::string("Canvas/EndRaceMenu/") + name)
            ->find<engine::Label>()
            ->text;
    }

    engine::ScriptedAdNetwork ads;  // outlives the session
    std::unique_ptr<engine::Session> session;
    engine::World* world = nullptr;
    engine::Platform* platform = nullptr;
    game::PlayerData* data = nullptr;
    game::RaceController* race = nullptr;
};
}  // namespace testing_support
