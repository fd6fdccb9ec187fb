/*
 * Handles a Train race's ghost in both directions: the stored best run is loaded and set riding at
 * the first frame, while the player's poses are gathered into run_ on a fixed time grid. The
 * race's finished signal leads to finish(), which takes the last samples, offers the time to the
 * player's progress and saves run_ only for a new best. training() gates these paths, and
 * recording_ tells whether run_ is still fit to save. Sampling needs last_ and lastSeconds_ to
 * hold the previous frame's pose and clock, so record() updates them after the samples are made.
 */
#include "game/trial/TimeTrial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerFilesFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/progress/PlayerData.h"
#include "game/race/CheckpointsController.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceController.h"
#include "game/race/ResultText.h"
#include "game/settings/GameSettings.h"
#include "game/trial/GhostCopy.h"
#include "game/trial/GhostFile.h"
#include "game/trial/GhostRider.h"

namespace game {

void TimeTrial::describe(engine::Fields<TimeTrial>& f) {
    f.field("race", &TimeTrial::race)
        .field("bestLine", &TimeTrial::bestLine)
        .field("ghostOpacity", &TimeTrial::ghostOpacity);
}

std::filesystem::path TimeTrial::ghostFile(const std::filesystem::path& folder, int32_t horse) {
    return folder / ("horse" + std::to_string(horse) + ".ghost");
}

// An equal time counts as behind, not as a new best: 15802 against 15802 gives +0.00. With 16120
// against 15802, behind is 318, which prints as +3.18.
std::string TimeTrial::bestText(int32_t centiseconds, int32_t bestBefore) {
    if (bestBefore == TrainBestTimes::kNone || centiseconds < bestBefore) {
        return "NEW BEST " + centisecondsText(centiseconds);
    }
    const int64_t behind = static_cast<int64_t>(centiseconds) - bestBefore;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(behind / 100),
                  static_cast<long long>(behind % 100));
    return "BEST " + centisecondsText(bestBefore) + ", +" +
           (behind < 6000 ? std::string(text) : centisecondsText(behind));
}

void TimeTrial::onCreated() {
    if (bestLine) bestLine->object().setActive(false);
}

void TimeTrial::onBeforeFirstFrame() {
    if (!race) {
        world().log().error("TimeTrial on '" + object().path() + "': race is not set");
        return;
    }
    if (PlayerData* data = PlayerData::instance.get()) horse_ = data->selectedHorseId;
    recording_ = training();
    // Should this component go before the race controller does, the weak reference comes back null
    // and the callback does nothing.
    race->finished.add([weak = engine::Weak<TimeTrial>(this)] {
        if (TimeTrial* trial = weak.get()) trial->finish();
    });
}

// showGhost(), record() and finish() dereference the race, its player mover or
// PlayerData::instance without checks of their own, so that work may start only after this has
// returned true.
bool TimeTrial::training() const {
    return race && race->raceType == RaceType::Train && race->playerMover() &&
           PlayerData::instance.get();
}

std::filesystem::path TimeTrial::folder() const {
    const auto* files = world().service<engine::PlayerFilesFolder>();
    return files ? files->path / "ghosts" : std::filesystem::path{};
}

void TimeTrial::onFrame() {
    if (!training() || race->raceEnded()) return;
    // At the first frame, once every part of the race has its looks (coat, silk).
    if (!ghostTried_) showGhost();
    if (recording_) record(false);
}

void TimeTrial::showGhost() {
    // Set before any early return, so a ghost that is off, missing or refused is tried once and
    // warned of at most once, not every frame.
    ghostTried_ = true;
    const GameSettings* settings = GameSettings::instance.get();
    if (settings && !settings->ghostOn()) return;
    const int32_t best = PlayerData::instance->trainBestTimes.best(horse_);
    // No best yet, or progress kept in memory: there is no ghost to expect.
    if (best == TrainBestTimes::kNone || folder().empty()) return;
    std::optional<GhostRun> run = loadGhost(horse_, best);
    // A negative id becomes a huge size_t here, so the one bound check below turns it away too.
    const auto h = static_cast<size_t>(horse_);
    if (!run || h >= race->horses.size() || !race->horses[h]) return;
    world().log().info("the ghost of the best Train time " + centisecondsText(best) +
                       " rides with horse " + std::to_string(horse_));
    ghost_ = &makeGhostCopy(*race->horses[h], ghostOpacity);
    ghost_->add<GhostRider>(*race, std::move(*run));
}

std::optional<GhostRun> TimeTrial::loadGhost(int32_t horse, int32_t best) const {
    const std::filesystem::path file = ghostFile(folder(), horse);
    const std::string noGhost = "; this Train race has no ghost";
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        world().log().warning("the best time of horse " + std::to_string(horse) +
                              " has no ghost file (" + file.string() + ")" + noGhost);
        return std::nullopt;
    }
    GhostFileRead read = loadGhostFile(file);
    if (!read.run) {
        world().log().warning("the ghost file is refused: " + read.error + noGhost);
        return std::nullopt;
    }
    // The progress takes a new best before the file is written, so a failed save can leave an
    // older run on disk; both values must match for the ghost to stand for the best time.
    if (read.run->horse != horse || read.run->centiseconds != best) {
        world().log().warning("the ghost file " + file.string() + " holds a run of horse " +
                              std::to_string(read.run->horse) + " in " +
                              centisecondsText(read.run->centiseconds) + ", not the best time " +
                              centisecondsText(best) + " of horse " + std::to_string(horse) +
                              noGhost);
        return std::nullopt;
    }
    return std::move(read.run);
}

void TimeTrial::record(bool finish) {
    const PlayerMover& player = *race->playerMover();
    const float seconds = race->raceSeconds();
    const GhostSample now{player.transform().position(), player.transform().eulerAngles().y,
                          player.GetCurrentSpeed(), false};
    // Only the change from not jumping to jumping counts, so a long jump is marked once. The flag
    // waits until the next sample takes it, since several frames can pass between samples.
    if (player.jumping() && !jumping_) jumpSinceSample_ = true;
    jumping_ = player.jumping();
    if (seconds <= 0.0f) {  // before "START"
        last_ = now;
        return;
    }
    // The samples between the last frame and this one, at their own times.
    while (true) {
        // The sample count gives the next sample's time, so a slow frame adds several. From a
        // frame at 0.19 to one at 0.35 with two samples stored, the loop adds those for 0.2 and
        // 0.3, at shares 0.0625 and 0.6875, and stops at 0.4.
        const float at = static_cast<float>(run_.samples.size()) * GhostRun::kSampleSeconds;
        if (at > seconds) break;
        const float span = seconds - lastSeconds_;
        // With no time elapsed the division would be by zero, so the current pose is taken whole.
        const float share = span > 0.0f ? std::clamp((at - lastSeconds_) / span, 0.0f, 1.0f) : 1.0f;
        GhostSample sample = mixSamples(last_, now, share);
        sample.jump = jumpSinceSample_;
        jumpSinceSample_ = false;
        run_.samples.push_back(sample);
    }
    if (finish) run_.samples.push_back(now);  // where it crossed the line
    last_ = now;
    lastSeconds_ = seconds;
    if (run_.samples.size() >= GhostFileLimits::kMaxSamples) {
        recording_ = false;  // a ride this long keeps its time, but no ghost
        run_.samples.clear();
    }
}

bool TimeTrial::rodeEveryLap() const {
    const CheckpointsController* checkpoints = race->checkpointsController;
    return checkpoints && !checkpoints->countOfEndedLaps.empty() &&
           checkpoints->countOfEndedLaps[0] >= checkpoints->maxCountLap;
}

void TimeTrial::finish() {
    // A race ended before its laps (the development build's end key) has no time to keep.
    if (!training() || !rodeEveryLap()) {
        if (bestLine) bestLine->object().setActive(false);
        return;
    }
    // record() may itself clear recording_ on reaching the sample limit, so the flag is tested
    // again before saving.
    if (recording_) record(true);
    PlayerData& data = *PlayerData::instance;
    const int32_t centiseconds = raceCentiseconds(race->raceSeconds());
    // Read before offer(), which may replace the best, so that the panel and the log compare with
    // the time that stood until now.
    const int32_t before = data.trainBestTimes.best(horse_);
    const bool newBest = data.trainBestTimes.offer(horse_, centiseconds);
    if (bestLine) {
        bestLine->text = bestText(centiseconds, before);
        bestLine->object().setActive(true);
    }
    world().log().info("the Train time of horse " + std::to_string(horse_) + " is " +
                       centisecondsText(centiseconds) + (newBest ? ", a new best" : "") +
                       (before == TrainBestTimes::kNone
                            ? ""
                            : "; the best before it " + centisecondsText(before)));
    if (!newBest) return;
    if (!recording_ || folder().empty()) return;
    // loadGhost() accepts the file only if both values match the horse and its best time.
    run_.horse = horse_;
    run_.centiseconds = centiseconds;
    const std::string problem = saveGhostFile(run_, ghostFile(folder(), horse_));
    if (!problem.empty())
        world().log().warning("the ghost of the new best is not kept: " + problem);
}

}  // namespace game
