#pragma once
// Counts every horse's checkpoints, in order, and laps, by race id (0 the player, k + 1 the
// computer horse movers[k]); ends the race when the player completes the last lap; and every
// half second of game time recomputes the player's place, the place and lap labels and one
// progress bar per horse. The labels start with what the first recalculation will show, not
// with the scene's text, which cannot know the field: the horses stand still until "START".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace game {

class Checkpoint;
class NavMeshMover;
class PlayerMover;
class RaceController;

class CheckpointsController : public engine::Component {
public:
    PlayerMover* player = nullptr;
    std::vector<NavMeshMover*> movers;
    std::vector<Checkpoint*> checkpoints;
    std::vector<engine::Transform*> checkpointsTrasforms;
    std::vector<std::vector<int32_t>> visitedChecpoint;
    std::vector<int32_t> countOfEndedLaps;
    engine::Label* PlaceText = nullptr;
    engine::Label* LapText = nullptr;
    std::vector<engine::Slider*> progressSliders;
    int32_t maxCountLap = 2;
    std::vector<engine::Transform*> horsesTransforms;
    std::vector<int32_t> places;
    std::vector<int32_t> nextCheckPointIds;
    std::vector<float> distacesToNextCheckPoint;
    RaceController* raceController = nullptr;
    // Race ids in the order their horses completed the last lap.
    std::vector<int32_t> finishOrder;

    static void describe(engine::Fields<CheckpointsController>& f);

    void AddVisitedCheckpointToId(int32_t id, int32_t checkpointId);
    void PlaceCalculate();
    // As of the latest recalculation: more laps, then a later next checkpoint, then nearer to it.
    // A full tie is not ahead.
    bool runsAhead(size_t a, size_t b) const;
    // The checkpoint the horse of race id `id` last ran through in order: the last one counted in
    // its lap or, with none counted, the lap's last (the line it crossed, or ahead of the grid
    // before the first lap). -1 without checkpoints or for an unknown id.
    int32_t lastCheckpointId(int32_t id) const;

protected:
    void onBeforeFirstFrame() override;

private:
    void CheckEndedLap(int32_t id);
    void SetSlidersValue();
    void SetText();
    void ActiveSliders();
    void showStartLabels();
    engine::Routine StartPlaceCalculate();
    int32_t horseCount() const { return static_cast<int32_t>(horsesTransforms.size()); }
};

}  // namespace game
