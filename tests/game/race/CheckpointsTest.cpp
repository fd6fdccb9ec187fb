// Checkpoints counted in order, laps, the player's place, the labels and the progress bars, and
// the finishing order read from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointsController.h"
#include "game/race/FinishingOrder.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"
#include "tests/support/TestScenes.h"

namespace {

using game::CheckpointsController;

constexpr float kFrame = 1.0f / 60.0f;

// Four checkpoints along +Z at z = 0, 10, 20, 30; the player and two rivals.
class Checkpoints : public testing::Test {
protected:
    Checkpoints() {
        auto& track = world.createObject("Checkpoints");
        controller = &track.add<CheckpointsController>();
        for (int i = 0; i < 4; ++i) {
            auto& point = world.createObject("cp" + std::to_string(i), &track);
            point.transform().setPosition({0, 0, 10.0f * static_cast<float>(i)});
            point.add<game::Checkpoint>();
        }
        auto& ui = world.createObject("ui");
        place = &world.createObject("place", &ui).add<engine::Label>();
        lap = &world.createObject("lap", &ui).add<engine::Label>();
        place->text = "scene text";
        for (int i = 0; i < 3; ++i) {
            sliders.push_back(
                &world.createObject("bar" + std::to_string(i), &ui).add<engine::Slider>());
        }
        controller->PlaceText = place;
        controller->LapText = lap;
        controller->progressSliders = sliders;
        controller->maxCountLap = 3;
        player = &addHorse("player").add<game::PlayerMover>();
        player->setEnabled(false);
        controller->player = player;
        for (int k = 0; k < 2; ++k) {
            auto& rival = addHorse("rival" + std::to_string(k)).add<game::NavMeshMover>();
            rival.idInRace = k + 1;
            rival.setEnabled(false);
            controller->movers.push_back(&rival);
        }
        world.runFrame(kFrame);  // the controller builds its tables before its first frame
    }
    engine::SceneObject& addHorse(const std::string& name) { return world.createObject(name); }
    void passThrough(int raceId, const std::vector<int32_t>& ids) {
        for (int32_t id : ids) controller->AddVisitedCheckpointToId(raceId, id);
    }
    void at(engine::Component& horse, float z) { horse.transform().setPosition({0, 0, z}); }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    engine::World world{scenes.settings(), registry};
    CheckpointsController* controller = nullptr;
    engine::Label* place = nullptr;
    engine::Label* lap = nullptr;
    std::vector<engine::Slider*> sliders;
    game::PlayerMover* player = nullptr;
};

TEST_F(Checkpoints, CountOnlyInOrderAndCloseALapAtTheLast) {
    EXPECT_EQ(controller->checkpoints.size(), 4u);
    EXPECT_EQ(controller->checkpoints[2]->checkpointId, 2);
    passThrough(0, {0, 2});  // skipped 1: 2 does not count
    EXPECT_EQ(controller->visitedChecpoint[0], (std::vector<int32_t>{1, 0, 0, 0}));
    passThrough(0, {1, 2, 2, 3});
    EXPECT_EQ(controller->countOfEndedLaps[0], 1);
    EXPECT_EQ(controller->visitedChecpoint[0], (std::vector<int32_t>{0, 0, 0, 0}));
    passThrough(1, {0, 1, 2, 3, 0, 1, 2, 3});
    EXPECT_EQ(controller->countOfEndedLaps[1], 2);
    passThrough(1, {0, 1, 2});  // one checkpoint short of a lap
    const auto visited = controller->visitedChecpoint;
    controller->AddVisitedCheckpointToId(9, 0);  // neither the player nor a rival
    controller->AddVisitedCheckpointToId(-1, 0);
    controller->AddVisitedCheckpointToId(1, 17);  // no such checkpoint
    controller->AddVisitedCheckpointToId(1, -1);
    EXPECT_EQ(controller->visitedChecpoint, visited);
    EXPECT_EQ(controller->countOfEndedLaps, (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(Checkpoints, TheLabelsStartWithTheGridsPlaceAndNothingIsRecomputedInTheFirstHalfSecond) {
    // All three stand on checkpoint 0's spot: a tie, the rivals ahead.
    EXPECT_EQ(place->text, "3/3");
    EXPECT_EQ(lap->text, "1/3");
    EXPECT_EQ(controller->places[0], 0);
    for (engine::Component* rival : controller->movers) at(*rival, 5);  // the player leads now
    for (int i = 0; i < 28; ++i) world.runFrame(kFrame);
    EXPECT_EQ(place->text, "3/3");
    EXPECT_EQ(controller->places[0], 0);
    world.runFrame(kFrame);
    world.runFrame(kFrame);
    EXPECT_EQ(place->text, "1/3");
    EXPECT_EQ(controller->places[0], 1);
}

TEST_F(Checkpoints, ThePlayersPlaceCountsLapsThenCheckpointsThenDistance) {
    // Rival 1 a lap ahead; rival 2 on the same checkpoint as the player but nearer to the next.
    passThrough(1, {0, 1, 2, 3, 0});
    passThrough(0, {0});
    passThrough(2, {0});
    at(*player, 2);
    at(*controller->movers[1], 5);
    controller->PlaceCalculate();
    EXPECT_EQ(place->text, "3/3");
    at(*player, 6);  // now nearer to checkpoint 1 than rival 2
    controller->PlaceCalculate();
    EXPECT_EQ(place->text, "2/3");
    at(*player, 5);  // an exact tie counts the rival as ahead
    controller->PlaceCalculate();
    EXPECT_EQ(place->text, "3/3");
    passThrough(0, {1, 2, 3, 0, 1});
    controller->PlaceCalculate();
    EXPECT_EQ(place->text, "1/3");
    EXPECT_EQ(lap->text, "2/3");
    // Bars: laps done plus the share of the lap, over the laps of the race.
    EXPECT_FLOAT_EQ(sliders[0]->value(), 1.0f / 3.0f + (2.0f / 4.0f) / 3.0f);
    EXPECT_FLOAT_EQ(sliders[1]->value(), 1.0f / 3.0f + (1.0f / 4.0f) / 3.0f);
}

TEST_F(Checkpoints, TheLapLabelStaysOnTheLastLapOnceTheRaceIsRidden) {
    for (int ridden = 0; ridden < controller->maxCountLap; ++ridden) passThrough(0, {0, 1, 2, 3});
    passThrough(0, {0});
    controller->PlaceCalculate();
    EXPECT_EQ(controller->countOfEndedLaps[0], controller->maxCountLap);
    EXPECT_EQ(lap->text, "3/3");
}

TEST_F(Checkpoints, TheFinishingOrderPutsTheFinishedFirstAsTheyFinishedThenTheRestByProgress) {
    const struct Case {
        const char* what;
        // Checkpoints each race id runs through, in turns: the first horse's, then the next's.
        std::vector<std::pair<int, std::vector<int32_t>>> runs;
        float z[3];  // where the player and the two rivals stand at the end
        std::vector<int32_t> order;
    } cases[] = {
        {"rival 2 first over the line, the player second",
         {{2, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
          {0, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
          {1, {0, 1, 2, 3, 0}}},
         {30, 12, 5},
         {2, 0, 1}},
        {"rival 1 finished first and keeps it, though rival 2 has run further since",
         {{1, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
          {2, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
          {2, {0, 1, 2}},
          {0, {0, 1, 2, 3}}},
         {5, 1, 25},
         {1, 2, 0}},
        {"nobody finished (ended at once): laps, then checkpoints, then distance",
         {{0, {0, 1, 2, 3, 0, 1}}, {1, {0, 1, 2, 3, 0, 1}}, {2, {0, 1, 2, 3, 0, 1, 2}}},
         {15, 12, 22},
         {2, 0, 1}},
        {"a full tie counts both rivals ahead, in race-id order between them",
         {{0, {0, 1}}, {1, {0, 1}}, {2, {0, 1}}},
         {12, 12, 12},
         {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& row : controller->visitedChecpoint) std::fill(row.begin(), row.end(), 0);
        std::fill(controller->countOfEndedLaps.begin(), controller->countOfEndedLaps.end(), 0);
        controller->finishOrder.clear();
        for (const auto& [id, ids] : c.runs) passThrough(id, ids);
        at(*player, c.z[0]);
        at(*controller->movers[0], c.z[1]);
        at(*controller->movers[1], c.z[2]);
        controller->PlaceCalculate();
        const std::vector<int32_t> order = game::finishingOrder(*controller);
        EXPECT_EQ(order, c.order);
        // The player stands where the race pays it.
        const auto you = std::find(order.begin(), order.end(), 0);
        EXPECT_EQ(you - order.begin() + 1, controller->places[0]);
    }
}

}  // namespace
