/*
 * Turns checkpoint reports into laps, places and labels. AddVisitedCheckpointToId marks the
 * horse's row, and CheckEndedLap clears a full row, counts the lap and may end the race.
 * Separately, a timed routine runs PlaceCalculate, which derives next checkpoints and distances
 * from those rows and then refreshes bars and labels. The per-horse tables share the race id as
 * index, so player and movers must be set before onBeforeFirstFrame sizes them.
 */
#include "game/race/CheckpointsController.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/race/Checkpoint.h"
#include "game/race/NavMeshMover.h"
#include "game/race/PlayerMover.h"
#include "game/race/RaceController.h"

namespace game {

void CheckpointsController::describe(engine::Fields<CheckpointsController>& f) {
    f.field("PlaceText", &CheckpointsController::PlaceText)
        .field("LapText", &CheckpointsController::LapText)
        .field("progressSliders", &CheckpointsController::progressSliders)
        .field("maxCountLap", &CheckpointsController::maxCountLap);
}

namespace {
constexpr float kRecalculationSeconds = 0.5f;
}  // namespace

void CheckpointsController::onBeforeFirstFrame() {
    checkpoints = object().findInDescendants<Checkpoint>();
    checkpointsTrasforms.clear();
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        // The id is the position in the list, so it serves both as column in a visited row and as
        // index into checkpointsTrasforms; the order of the search is thus the order of the lap.
        checkpoints[i]->checkpointId = static_cast<int32_t>(i);
        checkpointsTrasforms.push_back(&checkpoints[i]->transform());
    }
    const size_t n = movers.size() + 1;
    visitedChecpoint.assign(n, std::vector<int32_t>(checkpoints.size(), 0));
    countOfEndedLaps.assign(n, 0);
    places.assign(n, 0);
    nextCheckPointIds.assign(n, 0);
    distacesToNextCheckPoint.assign(n, 0.0f);
    finishOrder.clear();
    horsesTransforms.clear();
    // A missing horse still gets a null entry; leaving it out would shift the race ids of those
    // behind it.
    horsesTransforms.push_back(player ? &player->transform() : nullptr);
    for (NavMeshMover* mover : movers)
        horsesTransforms.push_back(mover ? &mover->transform() : nullptr);
    startRoutine(StartPlaceCalculate());
    ActiveSliders();
    showStartLabels();
}

void CheckpointsController::showStartLabels() {
    // A recalculation whose tables are put back: until the first real one they stay as they
    // were built (a place of 0).
    const std::vector<int32_t> keptPlaces = places;
    const std::vector<int32_t> keptNext = nextCheckPointIds;
    const std::vector<float> keptDistances = distacesToNextCheckPoint;
    PlaceCalculate();
    places = keptPlaces;
    nextCheckPointIds = keptNext;
    distacesToNextCheckPoint = keptDistances;
}

void CheckpointsController::AddVisitedCheckpointToId(int32_t id, int32_t checkpointId) {
    // A finished race stays finished, even if something sets the time scale back to 1.
    if (raceController && raceController->raceEnded()) return;
    if (id < 0 || id >= static_cast<int32_t>(visitedChecpoint.size())) return;
    std::vector<int32_t>& row = visitedChecpoint[static_cast<size_t>(id)];
    if (checkpointId < 0 || checkpointId >= static_cast<int32_t>(row.size())) return;
    const auto column = static_cast<size_t>(checkpointId);
    const bool counted = row[column] == 1;
    // With a row of 1,0,0, running through checkpoint 2 sets it and then clears it again, as
    // checkpoint 1 is still 0. Checkpoint 0 has no predecessor to wait for.
    row[column] = 1;
    // Checkpoints count only in order: one whose predecessor is not counted is taken back.
    if (checkpointId != 0 && row[column - 1] == 0) row[column] = 0;
    if (!counted && row[column] == 1) {
        world().log().debug("race id " + std::to_string(id) + " counts checkpoint " +
                            std::to_string(checkpointId) + " of lap " +
                            std::to_string(countOfEndedLaps[static_cast<size_t>(id)] + 1));
    }
    CheckEndedLap(id);
}

int32_t CheckpointsController::lastCheckpointId(int32_t id) const {
    if (id < 0 || id >= static_cast<int32_t>(visitedChecpoint.size())) return -1;
    const std::vector<int32_t>& row = visitedChecpoint[static_cast<size_t>(id)];
    if (row.empty()) return -1;
    // The counted entries are a prefix of the row.
    const auto counted = std::count(row.begin(), row.end(), 1);
    // Five checkpoints with 1,1,0,0,0 give 2 - 1 = 1; with none counted the size stands in, 5 - 1
    // = 4.
    return static_cast<int32_t>(counted > 0 ? counted : std::ssize(row)) - 1;
}

void CheckpointsController::CheckEndedLap(int32_t id) {
    std::vector<int32_t>& row = visitedChecpoint[static_cast<size_t>(id)];
    // An empty row, for which all_of would be true, does not get here, because the caller finds no
    // checkpoint id that fits it.
    if (std::all_of(row.begin(), row.end(), [](int32_t v) { return v == 1; })) {
        std::fill(row.begin(), row.end(), 0);
        // Equality, not >=, lists a horse once even if it runs further laps.
        if (++countOfEndedLaps[static_cast<size_t>(id)] == maxCountLap) finishOrder.push_back(id);
    }
    if (id == 0 && countOfEndedLaps[0] >= maxCountLap && raceController) {
        raceController->EndRace();
    }
}

engine::Routine CheckpointsController::StartPlaceCalculate() {
    co_await engine::waitSeconds(kRecalculationSeconds);
    for (;;) {
        PlaceCalculate();
        co_await engine::waitSeconds(kRecalculationSeconds);
    }
}

void CheckpointsController::PlaceCalculate() {
    const int32_t n = horseCount();
    // Each entry starts at last place and only the player's is then improved, by one for each
    // rival it runs ahead of: in a field of 8, ahead of 3, it is 8 - 3 = 5. The other entries stay
    // at n.
    std::fill(places.begin(), places.end(), n);
    for (size_t i = 0; i < horsesTransforms.size(); ++i) {
        const auto& row = visitedChecpoint[i];
        auto next = std::find(row.begin(), row.end(), 0);
        // CheckEndedLap clears full rows, so a row without a 0 means there are no checkpoints. A
        // skipped horse keeps its former values.
        if (next == row.end() || !horsesTransforms[i]) continue;
        const auto j = static_cast<size_t>(next - row.begin());
        nextCheckPointIds[i] = static_cast<int32_t>(j);
        distacesToNextCheckPoint[i] =
            glm::distance(checkpointsTrasforms[j]->position(), horsesTransforms[i]->position());
    }
    SetSlidersValue();
    for (size_t i = 1; i < horsesTransforms.size(); ++i) {
        if (runsAhead(0, i)) --places[0];
    }
    SetText();
}

bool CheckpointsController::runsAhead(size_t a, size_t b) const {
    // Laps outrank checkpoints because the next checkpoint falls back to 0 with each new lap.
    if (countOfEndedLaps[a] != countOfEndedLaps[b]) {
        return countOfEndedLaps[a] > countOfEndedLaps[b];
    }
    if (nextCheckPointIds[a] != nextCheckPointIds[b]) {
        return nextCheckPointIds[a] > nextCheckPointIds[b];
    }
    return distacesToNextCheckPoint[a] < distacesToNextCheckPoint[b];
}

void CheckpointsController::SetSlidersValue() {
    const auto laps = static_cast<float>(maxCountLap);
    const auto count = static_cast<float>(checkpoints.size());
    for (size_t i = 0; i < horsesTransforms.size() && i < progressSliders.size(); ++i) {
        if (!progressSliders[i]) continue;
        // Laps done plus the counted share of the current lap: 2 laps, 5 checkpoints, 1 lap done
        // and next checkpoint 2 give 0.5 + 0.4 / 2 = 0.7.
        progressSliders[i]->setValue(static_cast<float>(countOfEndedLaps[i]) / laps +
                                     (static_cast<float>(nextCheckPointIds[i]) / count) / laps);
    }
}

void CheckpointsController::SetText() {
    if (PlaceText) PlaceText->text = std::to_string(places[0]) + "/" + std::to_string(horseCount());
    // With 3 laps, none done shows 1/3, and 3 done gives min(4, 3) = 3, so 3/3.
    if (LapText) {
        // After the last lap the label stays on it: "4/3" behind the end-of-race panel would be
        // a lap that is never ridden.
        const int32_t lap = std::min(countOfEndedLaps[0] + 1, std::max(maxCountLap, 1));
        LapText->text = std::to_string(lap) + "/" + std::to_string(maxCountLap);
    }
}

void CheckpointsController::ActiveSliders() {
    if (!raceController || raceController->raceType != RaceType::Train) return;
    // Bar 0 is the player's and stays; SetSlidersValue goes on setting the hidden ones.
    for (size_t i = 1; i < progressSliders.size(); ++i) {
        if (progressSliders[i]) progressSliders[i]->object().setActive(false);
    }
}

}  // namespace game
