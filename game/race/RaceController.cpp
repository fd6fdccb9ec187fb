/*
 * Runs a race from the line-up to the payout. On creation it places the player's chosen horse and,
 * in a real race, the rivals, gives them their movers and keeps these disabled. Before the first
 * frame it thins out the obstacles and starts the countdown, which enables the movers and notes
 * the start time. EndRace then settles the result once: it pays into the player's progress, opens
 * the panel, freezes the horses and saves. Without the player's progress no horse is set up and no
 * countdown starts.
 */
#include "game/race/RaceController.h"

#include <string>

#include "engine/app/RatePrompt.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Label.h"
#include "game/ads/KivAdsManager.h"
#include "game/progress/PlayerData.h"
#include "game/race/CameraFollow.h"
#include "game/race/CheckpointsController.h"
#include "game/race/EndRaceKey.h"
#include "game/race/GameMenuController.h"
#include "game/race/NavMeshMover.h"
#include "game/race/ObstaclesRandomizer.h"
#include "game/race/PlayerControlFromUI.h"
#include "game/race/PlayerMover.h"
#include "game/race/PlayerParametersVisualizer.h"
#include "game/race/TrackReturn.h"

namespace game {

void RaceController::describe(engine::Fields<RaceController>& f) {
    f.field("horses", &RaceController::horses)
        .field("TimerText", &RaceController::TimerText)
        .field("startPointsContainer", &RaceController::startPointsContainer)
        .field("RacePoints", &RaceController::RacePoints)
        .field("paramVisualizer", &RaceController::paramVisualizer)
        .field("playerControl", &RaceController::playerControl)
        .field("checkpointsController", &RaceController::checkpointsController)
        .field("obstaclesRandomizer", &RaceController::obstaclesRandomizer)
        .field("countLap", &RaceController::countLap)
        .field("rewardAmaunt", &RaceController::rewardAmaunt)
        .field("rewardKoefs", &RaceController::rewardKoefs)
        .field("horseRunAudio", &RaceController::horseRunAudio)
        .action("EndRace", &RaceController::EndRace);
}

namespace {
constexpr float kAgentRadius = 0.9f;
constexpr float kRivalTurningSpeed = 360.0f;
constexpr float kGallopVolume = 0.2f;

void placeOn(engine::SceneObject& horse, const engine::Transform& point) {
    horse.transform().setPosition(point.position());
    horse.transform().setRotation(point.rotation());
}

// The race goes on at once whether or not an ad shows; a world without the facade shows none.
void askForInterstitial() {
    if (KivAdsManager::Instance) KivAdsManager::Instance->ShowInterstitial({});
}
}  // namespace

void RaceController::onCreated() {
    askForInterstitial();
    Data = PlayerData::instance.get();
    if (!Data) {
        world().log().error(
            "the race needs the player's progress: start the game from its first scene");
        return;
    }
    // Gives winsBeforeRace a value while the race runs; EndRace takes the count again just before
    // it pays.
    winsBefore_ = Data->countWins;
    startPoints.clear();
    if (startPointsContainer) {
        // The container itself takes index 0, so places on the grid count from 1: SetPlayer uses
        // point 1 and the rivals stand from point 2 on.
        startPoints.push_back(startPointsContainer);
        for (engine::SceneObject* point : startPointsContainer->object().descendants()) {
            startPoints.push_back(&point->transform());
        }
    }
    menuController = object().find<GameMenuController>();
    if (world().isDevelopmentBuild()) object().add<EndRaceKey>();
    SetHorses();
    // The movers were only just added; they stay disabled until Timer releases the horses.
    ActivateMovers(false);
}

// The order matters: SetEnemys derives the rivals' speed and acceleration from the player's mover,
// and the checkpoints are handed the movers only once both calls have filled them in.
void RaceController::SetHorses() {
    raceType = Data->raceType;
    SetPlayer();
    SetEnemys();
    if (checkpointsController) {
        checkpointsController->maxCountLap = countLap;
        checkpointsController->movers = movers;
        checkpointsController->player = player;
        checkpointsController->raceController = this;
    }
}

// Turns the selected horse into the player's. The id must be valid both in the scene's horses and
// in the progress; otherwise player stays null, and SetEnemys then adds no rivals either.
void RaceController::SetPlayer() {
    const auto s = static_cast<size_t>(Data->selectedHorseId);
    if (Data->selectedHorseId < 0 || s >= horses.size() || s >= Data->Horses.size() || !horses[s] ||
        startPoints.size() < 2) {
        world().log().error("the race scene has no horse or start point for horse " +
                            std::to_string(Data->selectedHorseId));
        return;
    }
    const Horse& h = Data->Horses[s];
    engine::SceneObject& g = *horses[s];
    player = &g.add<PlayerMover>();
    player->maxSpeed = effectiveSpeed(h, Data->GetHorseSpeedUpgradeModificator());
    player->maxStamina = effectiveStamina(h, Data->GetHorseStaminaUpgradeModificator());
    // Half the top speed, so a horse with a top speed of 20 accelerates at 10.
    player->maxAcceleration = player->maxSpeed * 0.5f;
    placeOn(g, *startPoints[1]);
    if (paramVisualizer) {
        paramVisualizer->playerMover = player;
        paramVisualizer->SetParams();
    }
    if (playerControl) playerControl->player = player;
    auto& agent = g.add<engine::NavAgent>();
    agent.radius = kAgentRadius;
    player->agent = &agent;
    g.add<TrackReturn>().checkpoints = checkpointsController;
    if (auto* camera = world().findComponent<CameraFollow>()) camera->target = &g.transform();
    auto& audio = g.add<engine::AudioSource>();
    if (auto* device = world().service<engine::AudioDevice>(); device && !horseRunAudio.empty()) {
        audio.setClip(device->loadClip(horseRunAudio));
    }
    audio.setVolume(kGallopVolume);
}

// Makes every horse but the player's a rival, in a real race only; a training ride leaves movers
// empty. A null horse or a missing start point leaves a null slot in movers, which is why the
// loops over it test each entry.
void RaceController::SetEnemys() {
    movers.clear();
    if (raceType != RaceType::Race || !player) return;
    const auto s = static_cast<size_t>(Data->selectedHorseId);
    // Cannot wrap below zero: player is set only when the selected id lies within horses, so there
    // is at least one.
    movers.assign(horses.size() - 1, nullptr);
    size_t k = 2;
    size_t passed = 0;
    const float v = Data->Horses.empty() ? 0.0f : Data->Horses[0].speedDefault;
    for (size_t j = 0; j < horses.size(); ++j) {
        // From the player's horse on, start points and slots move back by one to close the gap.
        // With 4 horses and s = 1, horses 0, 2 and 3 get start points 2, 3 and 4, slots 0, 1 and
        // 2, and race ids 1, 2 and 3.
        if (j == s) {
            k = 1;
            passed = 1;
            continue;
        }
        const size_t p = j + k;
        if (!horses[j] || p >= startPoints.size()) {
            world().log().error("the race scene has no start point " + std::to_string(p));
            continue;
        }
        engine::SceneObject& horse = *horses[j];
        placeOn(horse, *startPoints[p]);
        // The agent first: the mover looks it up when it is created.
        auto& agent = horse.add<engine::NavAgent>();
        auto& mover = horse.add<NavMeshMover>();
        movers[j - passed] = &mover;
        mover.Points = RacePoints;
        mover.idInRace = static_cast<int32_t>(p - 1);
        agent.radius = kAgentRadius;
        agent.turningSpeed = kRivalTurningSpeed;
        const float r = world().random().range(-0.1f, 0.07f);
        // Half the first horse's default speed, plus 2% of the player's top speed per win, plus a
        // random share of that default speed. With v = 20, 10 wins and a player's top speed of 20
        // this is 10 + 4, shifted by -2 to +1.4: between 12 and 15.4. Upgrading the player's horse
        // therefore speeds up the rivals too, once there is a win.
        mover.maxSpeed =
            0.5f * v + 0.02f * static_cast<float>(Data->countWins) * player->maxSpeed + v * r;
        agent.acceleration = player->maxAcceleration * 0.5f;
        horse.add<TrackReturn>().checkpoints = checkpointsController;
    }
}

void RaceController::ActivateMovers(bool isActive) {
    for (NavMeshMover* mover : movers) {
        if (mover) mover->setEnabled(isActive);
    }
    if (player) player->setEnabled(isActive);
}

void RaceController::onBeforeFirstFrame() {
    if (!Data) return;
    if (obstaclesRandomizer) obstaclesRandomizer->SetObstacles();
    startRoutine(Timer());
}

// Shows 3, 2 and 1 for a second each, releases the horses at "START" and hides the label a second
// later.
engine::Routine RaceController::Timer() {
    for (int toStart = 3; toStart > 0; --toStart) {
        if (TimerText) TimerText->text = std::to_string(toStart);
        co_await engine::waitSeconds(1.0f);
    }
    if (TimerText) TimerText->text = "START";
    // Taken at the release, so that the countdown does not count in raceSeconds.
    startedAt_ = world().clock().time();
    world().log().info("the horses are released");
    ActivateMovers(true);
    started.invoke();
    co_await engine::waitSeconds(1.0f);
    if (TimerText) TimerText->setEnabled(false);
}

// Settles the race in a fixed order: the place first, then the reward and the progress, then the
// panel that reads them, and the save last.
void RaceController::EndRace() {
    // A race ends once: a second report of the finishing line, or the development command after
    // the end, must not pay again.
    if (ended_ || !Data || !checkpointsController || !menuController) return;
    // Set before the panel opens, since the panel's components fill themselves only when
    // raceEnded() holds.
    ended_ = true;
    endedAt_ = world().clock().time();
    askForInterstitial();
    // Paid for the place in which the player crosses the line, not the one of the last
    // half-second recalculation.
    checkpointsController->PlaceCalculate();
    const int32_t w = Data->countWins;
    // Kept because countWins may change below: the panel compares the two counts, and the reward
    // goes by the earlier one.
    winsBefore_ = w;
    // A real race pays gold and a training ride tokens. The log line at the end takes the
    // difference in that balance, so it reports what was really added even where the saturating
    // sum was capped.
    const int32_t purseBefore = raceType == RaceType::Race ? Data->gold : Data->upperToken;
    // Called before countWins is updated, so it goes by the wins before this race.
    RateUsCheck();
    // Entry 0 is the player's place; with no places it stays 0 and the label reads "0/0".
    const int32_t p = checkpointsController->places.empty() ? 0 : checkpointsController->places[0];
    const auto n = static_cast<int32_t>(checkpointsController->places.size());
    if (menuController->PlaceText) {
        menuController->PlaceText->text = std::to_string(p) + "/" + std::to_string(n);
    }
    if (raceType == RaceType::Race) {
        const int32_t reward = raceReward(purse(), w, p);
        if (menuController->RewardText) menuController->RewardText->text = std::to_string(reward);
        Data->countWins = winsAfterRace(w, p);
        Data->gold = engine::saturatingAdd(Data->gold, reward);
        Data->records.countRace(raceType, p, reward);
    } else if (raceType == RaceType::Train) {
        if (menuController->RewardText) {
            menuController->RewardText->text = std::to_string(kTrainRewardTokens);
        }
        Data->upperToken = engine::saturatingAdd(Data->upperToken, kTrainRewardTokens);
        Data->records.countRace(raceType, p, 0);
    }
    menuController->raceType = raceType;
    // Only now are the win count and the labels final; EndRaceStakes reads countWins when the
    // panel enables it.
    menuController->ShowEndRaceMenu();
    freezeFinishedRace();
    finished.invoke();
    // Saved at once: a crash behind the end-of-race panel must not lose the reward.
    Data->SaveData();
    const int32_t purseAfter = raceType == RaceType::Race ? Data->gold : Data->upperToken;
    world().log().info("the race ended in place " + std::to_string(p) + " of " + std::to_string(n) +
                       " with reward " +
                       std::to_string(engine::saturatingAdd(purseAfter, -purseBefore)));
}

// Time since the horses were released: 0 before that, growing while the race runs, and fixed at
// the finish once it has ended.
float RaceController::raceSeconds() const {
    if (startedAt_ < 0.0) return 0.0f;
    const double until = ended_ ? endedAt_ : world().clock().time();
    return static_cast<float>(until - startedAt_);
}

// Asks for a rating only at 0, 2 or 4 wins, so a player who stays at one of these counts reaches
// the prompt after each race.
void RaceController::RateUsCheck() {
    const int32_t w = Data->countWins;
    if (w != 0 && w != 2 && w != 4) return;
    if (auto* prompt = world().service<engine::RatePrompt>()) prompt->showUnlessRated();
}

void RaceController::freezeFinishedRace() {
    // The end-of-race panel stops time, but the pause button or a closing ad can set the time
    // scale back to 1 behind it: the horses must stay where they finished.
    auto hold = [](engine::Component& mover) {
        mover.stopAllRoutines();  // a jump in progress would hand the horse back to its agent
        mover.setEnabled(false);
        // The agent is a component of its own and is not stopped by disabling the mover.
        if (auto* agent = mover.object().find<engine::NavAgent>()) agent->setEnabled(false);
        // A horse in mid-jump is in the hands of physics: without this its speed and gravity would
        // carry it on.
        if (auto* body = mover.object().find<engine::RigidBody>()) {
            body->setVelocity(engine::Vec3(0.0f));
            body->setUseGravity(false);
            body->setKinematic(true);
        }
    };
    for (NavMeshMover* mover : movers) {
        if (mover) hold(*mover);
    }
    if (player) hold(*player);
}

}  // namespace game
