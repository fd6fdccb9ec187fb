#pragma once
// Turns the player's progress into a race in the race scene: the selected horse gets the
// player's mover, the other horses (in a Race) computer movers on the start points behind
// them; gauges, controls, camera and checkpoints are wired to the player's horse; before the
// first frame the obstacles are shuffled and the countdown 3, 2, 1, "START" releases the
// horses. EndRace closes the race, pays the reward and opens the end-of-race panel. The race asks
// for an interstitial ad when it is created and when it ends.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/MulticastAction.h"
#include "game/race/RaceReward.h"
#include "game/race/RaceType.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class CheckpointsController;
class GameMenuController;
class NavMeshMover;
class ObstaclesRandomizer;
class PlayerControlFromUI;
class PlayerData;
class PlayerMover;
class PlayerParametersVisualizer;

class RaceController : public engine::Component {
public:
    using RaceType = game::RaceType;

    RaceType raceType = RaceType::Train;
    std::vector<engine::SceneObject*> horses;
    engine::Label* TimerText = nullptr;
    engine::Transform* startPointsContainer = nullptr;
    std::vector<engine::Transform*> RacePoints;
    PlayerParametersVisualizer* paramVisualizer = nullptr;
    PlayerControlFromUI* playerControl = nullptr;
    CheckpointsController* checkpointsController = nullptr;
    ObstaclesRandomizer* obstaclesRandomizer = nullptr;
    int32_t countLap = 3;
    int32_t rewardAmaunt = RacePurse{}.rewardAmaunt;
    std::vector<float> rewardKoefs = RacePurse{}.rewardKoefs;
    std::string horseRunAudio;  // asset path of the galloping sound
    // Invoked at "START", as the horses are released: the race's presentation (the gate) follows.
    engine::MulticastAction started;
    // Invoked once as the race ends, after the reward and before the progress is saved: what a
    // race adds to the progress (the Train time trial's best time) is saved with it.
    engine::MulticastAction finished;

    static void describe(engine::Fields<RaceController>& f);

    void EndRace();
    bool raceEnded() const { return ended_; }
    RacePurse purse() const { return {rewardAmaunt, rewardKoefs}; }
    // The win counter as the race began, which set its stakes; the progress holds the new one
    // once the race has ended.
    int32_t winsBeforeRace() const { return winsBefore_; }
    // Game seconds from "START" to the end of the race (or to now while it runs); 0 before it.
    float raceSeconds() const;
    PlayerMover* playerMover() const { return player; }
    const std::vector<NavMeshMover*>& computerMovers() const { return movers; }

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;

private:
    void SetHorses();
    void SetPlayer();
    void SetEnemys();
    void ActivateMovers(bool isActive);
    engine::Routine Timer();
    void RateUsCheck();
    void freezeFinishedRace();

    std::vector<NavMeshMover*> movers;
    PlayerMover* player = nullptr;
    PlayerData* Data = nullptr;
    std::vector<engine::Transform*> startPoints;
    GameMenuController* menuController = nullptr;
    bool ended_ = false;
    int32_t winsBefore_ = 0;
    double startedAt_ = -1.0;
    double endedAt_ = -1.0;
};

}  // namespace game
