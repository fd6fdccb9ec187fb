#pragma once
// Brings a horse back to the track when its navigation agent finds no mesh point near it (the
// horse came down off the course), or when it takes off from there: at the last checkpoint it ran
// through, facing the way the race runs there, with one line in the log. The race controller adds
// it to every horse, after the horse's mover and agent.

#include "engine/core/Component.h"

namespace engine {
class NavAgent;
}  // namespace engine

namespace game {

class CheckpointsController;
class NavMeshMover;
class PlayerMover;

class TrackReturn : public engine::Component {
public:
    CheckpointsController* checkpoints = nullptr;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    int32_t raceId() const;
    bool tookOffOffTheCourse();
    void backToCheckpoint();

    engine::NavAgent* agent_ = nullptr;
    PlayerMover* player_ = nullptr;
    NavMeshMover* mover_ = nullptr;
    bool returning_ = false;  // warped, not yet placed again
    bool airborne_ = false;   // its agent is off: a jump
};

}  // namespace game
