#pragma once
// One checkpoint of the lap: a trigger volume on the same object. Every horse that runs
// through it is reported, under its race id, to the checkpoint controller above it.

#include "engine/core/Component.h"

namespace game {

class CheckpointsController;

class Checkpoint : public engine::Component {
public:
    int32_t checkpointId = 0;
    CheckpointsController* controller = nullptr;

protected:
    void onBeforeFirstFrame() override;
    void onTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
