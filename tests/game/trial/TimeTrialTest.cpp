// The time trial in the real race scene, ridden by the autopilot from one seed and clock: the
// first ride sets the horse's best and its ghost; the same ride again races that ghost, which
// follows the line ridden before and changes nothing of the race (the player rides exactly as
// without it, and no table of the race counts it); the settings switch it off; and a ghost file
// that is missing, damaged or of another run gives no ghost and one warning, and keeps the best.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/MeshShape.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Label.h"
#include "game/autopilot/Autopilot.h"
#include "game/menus/BeforRaceMenu.h"
#include "game/race/PlayerMover.h"
#include "game/race/ResultText.h"
#include "game/settings/GameSettings.h"
#include "game/trial/GhostFile.h"
#include "game/trial/TimeTrial.h"
#include "tests/game/race/RaceScene.h"
#include "tests/support/TempFolder.h"

namespace {

using game::RaceType;
using testing_support::kRaceFrame;

struct TrialFolder {
    testing_support::TempFolder folder{"hr-trial"};
};

class TimeTrialRace : protected TrialFolder, public testing_support::RaceScene {
protected:
    TimeTrialRace() : RaceScene(false, false, folder.path()) {}

    std::filesystem::path ghostFile(int horse) const {
        return game::TimeTrial::ghostFile(folder.path() / "ghosts", horse);
    }
    game::TimeTrial& trial() const { return *world->findComponent<game::TimeTrial>(); }
    std::string bestLine() const { return endLabel("BestLine"); }

    // The player's place every half second, and the ghost's where there is one.
    struct Ride {
        std::vector<engine::Vec3> player;
        std::vector<engine::Vec3> ghost;
    };
    // One Train race ridden by the autopilot to its end, in a run of the program of its own,
    // which starts from the same seed each time and keeps the progress folder.
    Ride ride(int horse, const std::function<void()>& onFirstFrame = {}) {
        reopen(false, folder.path());
        game::addAutopilot(*world);
        start(horse, RaceType::Train);
        world->runFrame(kRaceFrame);  // the ghost comes at the race's first frame
        if (onFirstFrame) onFirstFrame();
        Ride ride;
        for (int frame = 0; frame < 5 * 60 * 60 && !race->raceEnded(); ++frame) {
            world->runFrame(kRaceFrame);
            if (frame % 30 != 0) continue;
            ride.player.push_back(race->playerMover()->transform().position());
            if (engine::SceneObject* ghost = trial().ghost()) {
                ride.ghost.push_back(ghost->transform().position());
            }
        }
        EXPECT_TRUE(race->raceEnded());
        return ride;
    }
};

TEST_F(TimeTrialRace, TheBestRideComesBackAsAGhostThatTouchesNothingAndCountsNowhere) {
    const Ride first = ride(0);
    const int32_t time = game::raceCentiseconds(race->raceSeconds());
    EXPECT_EQ(data->trainBestTimes.best(0), time);
    EXPECT_EQ(bestLine(), "NEW BEST " + game::centisecondsText(time));
    EXPECT_TRUE(first.ghost.empty()) << "no ghost before a best";
    const game::GhostFileRead kept = game::loadGhostFile(ghostFile(0));
    ASSERT_TRUE(kept.run) << kept.error;
    EXPECT_EQ(kept.run->centiseconds, time);

    const Ride second = ride(0, [&] {
        engine::SceneObject* ghost = trial().ghost();
        ASSERT_NE(ghost, nullptr);
        // Nothing of it can touch or be counted: no body, collider, agent or mover.
        EXPECT_EQ(ghost->find<engine::RigidBody>(), nullptr);
        EXPECT_TRUE(ghost->findInDescendants<engine::Collider>(true).empty());
        EXPECT_TRUE(ghost->findInDescendants<engine::NavAgent>(true).empty());
        EXPECT_TRUE(ghost->findInDescendants<game::PlayerMover>(true).empty());
        const auto shapes = ghost->findInDescendants<engine::MeshShape>(true);
        EXPECT_GE(shapes.size(), 13u) << "the horse's parts and the jockey's";
        for (const engine::MeshShape* shape : shapes) {
            EXPECT_LT(shape->opacity, 1.0f) << shape->object().path();
            EXPECT_FALSE(shape->castsShadow) << shape->object().path();
        }
        const auto& checkpoints = *race->checkpointsController;
        EXPECT_EQ(checkpoints.countOfEndedLaps.size(), 1u);
        EXPECT_EQ(checkpoints.places.size(), 1u);
        EXPECT_FALSE(world->findObject("Canvas/Progress1")->activeSelf());
    });
    EXPECT_EQ(second.player, first.player) << "the ghost changed the player's ride";
    ASSERT_EQ(second.ghost.size(), first.player.size());
    float farthest = 0.0f;
    for (size_t i = 0; i < first.player.size(); ++i) {
        farthest = std::max(farthest, glm::distance(second.ghost[i], first.player[i]));
    }
    EXPECT_LT(farthest, 0.3f) << "the ghost leaves the line of the best ride";
    EXPECT_EQ(data->trainBestTimes.best(0), time) << "a tie is no new best";
    EXPECT_EQ(bestLine(), "BEST " + game::centisecondsText(time) + ", +0.00");
    EXPECT_EQ(race->checkpointsController->places[0], 1);

    game::GameSettings::instance->setGhostOn(false);  // kept for the next run
    const Ride third = ride(0);
    EXPECT_TRUE(third.ghost.empty()) << "switched off in the settings";
    EXPECT_EQ(third.player, first.player);
}

TEST_F(TimeTrialRace, OnlyARaceRiddenOverEveryLapHasATime) {
    start(0, RaceType::Train);
    run(6.0f);
    race->EndRace();  // as the development build's end key does, mid-race
    EXPECT_EQ(data->trainBestTimes.best(0), game::TrainBestTimes::kNone);
    EXPECT_FALSE(world->findObject("Canvas/EndRaceMenu/BestLine")->activeSelf());
    EXPECT_FALSE(std::filesystem::exists(ghostFile(0)));

    data->trainBestTimes.offer(0, 30000);
    world->clock().setTimeScale(1.0f);  // as leaving the end panel does
    start(0, RaceType::Train);
    run(6.0f);
    finishIn(1);  // every lap ridden
    const int32_t time = game::raceCentiseconds(race->raceSeconds());
    EXPECT_EQ(data->trainBestTimes.best(0), time);
    EXPECT_EQ(bestLine(), "NEW BEST " + game::centisecondsText(time));
    EXPECT_TRUE(std::filesystem::exists(ghostFile(0)));
}

TEST_F(TimeTrialRace, TheBeforeRaceScreenShowsTheBestOfTheHorseShownWithTrainChosen) {
    data->trainBestTimes.offer(0, 13718);
    data->Horses[1].bought = true;
    ASSERT_TRUE(world->loadSceneNow("menu"));
    engine::SceneObject* screen = world->findObject("Menu/BeforRaceMenu");
    ASSERT_NE(screen, nullptr);
    run(0.1f);  // the menu's first frame
    screen->setActive(true);
    auto& menu = *screen->find<game::BeforRaceMenu>();
    const auto& line = *world->findObject("Menu/BeforRaceMenu/TrainBest")->find<engine::Label>();
    menu.SetRaceType(RaceType::Train);
    run(0.1f);
    EXPECT_TRUE(line.enabled());
    EXPECT_EQ(line.text, "TRAIN BEST 2:17.18");
    menu.OnArrowButtonDown(1);
    run(0.1f);
    EXPECT_EQ(line.text, "NO TRAIN BEST TIME YET");
    menu.SetRaceType(RaceType::Race);
    run(0.1f);
    EXPECT_FALSE(line.enabled()) << "a Race has no best time";
}

TEST_F(TimeTrialRace, EachLapsTimeShowsAsTheLapEnds) {
    start(0, RaceType::Train);
    const auto& line = *world->findObject("Canvas/LapTime")->find<engine::Label>();
    run(5.0f);
    EXPECT_FALSE(line.object().activeSelf()) << "hidden before the first lap ends";
    auto& laps = race->checkpointsController->countOfEndedLaps;
    laps[0] = 1;
    world->runFrame(kRaceFrame);
    const int32_t first = game::raceCentiseconds(race->raceSeconds());
    EXPECT_TRUE(line.object().activeSelf());
    EXPECT_EQ(line.text, "LAP 1  " + game::centisecondsText(first));
    run(2.5f);
    laps[0] = 2;
    world->runFrame(kRaceFrame);
    const int32_t second = game::raceCentiseconds(race->raceSeconds()) - first;
    EXPECT_EQ(line.text, "LAP 2  " + game::centisecondsText(second));
    EXPECT_NEAR(second, 250, 3);
}

struct BadGhost {
    const char* name;
    // Prepares the ghost file of horse 0, whose best is 130.00 s.
    std::function<void(const std::filesystem::path&)> prepare;
};

game::GhostRun runOf(int horse, int32_t centiseconds) {
    game::GhostRun run;
    run.horse = horse;
    run.centiseconds = centiseconds;
    run.samples.resize(static_cast<size_t>(centiseconds / 10 + 1));
    return run;
}

class BadGhostFile : public TimeTrialRace, public testing::WithParamInterface<BadGhost> {};

TEST_P(BadGhostFile, GivesNoGhostOneWarningAndKeepsTheBest) {
    data->trainBestTimes.offer(0, 13000);
    std::filesystem::create_directories(ghostFile(0).parent_path());
    GetParam().prepare(ghostFile(0));
    engine::LogCapture capture(world->log());
    start(0, RaceType::Train);
    run(1.0f);
    EXPECT_EQ(trial().ghost(), nullptr);
    int warnings = 0;
    for (const auto& line : capture.lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "ghost"));
    EXPECT_EQ(data->trainBestTimes.best(0), 13000);
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadGhostFile,
    testing::Values(
        BadGhost{"Missing", [](const auto&) {}},
        BadGhost{"Garbage",
                 [](const auto& f) {
                     writeText(f, std::string("\x7f"
                                              "ELF\0\1",
                                              6));
                 }},
        BadGhost{"OfALaterFormat",
                 [](const auto& f) {
                     std::string text = game::writeGhostText(runOf(0, 13000));
                     writeText(f, text.replace(text.find(" 1\n"), 3, " 9\n"));
                 }},
        BadGhost{"CutShort",
                 [](const auto& f) {
                     const std::string text = game::writeGhostText(runOf(0, 13000));
                     writeText(f, text.substr(0, text.size() - 40));
                 }},
        BadGhost{"OfASlowerRun", [](const auto& f) { game::saveGhostFile(runOf(0, 14000), f); }},
        BadGhost{"OfAnotherHorse", [](const auto& f) { game::saveGhostFile(runOf(4, 13000), f); }},
        BadGhost{"AFolder", [](const auto& f) { std::filesystem::create_directory(f); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
