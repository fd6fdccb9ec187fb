#pragma once
// "WRONG WAY": shown once the player's horse has been riding away from its next checkpoint for
// more than two seconds of game time, hidden as soon as it rides towards it again. Riding away
// means the straight-line distance to that checkpoint growing faster than a walk; standing or
// riding across holds both the count and the label. Passing a checkpoint starts afresh.
// Beside the label an arrow shows the way: drawn pointing up for straight ahead, it is turned
// every frame by the angle between the horse's heading and the direction to that checkpoint,
// seen from above (clockwise for a checkpoint to the horse's right).

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Picture;
}

namespace game {

class CheckpointsController;

class WrongWayWarning : public engine::Component {
public:
    CheckpointsController* checkpointsController = nullptr;
    // Shown while the warning stands.
    engine::SceneObject* WrongWayGO = nullptr;
    // Pointing up in its picture; may be null.
    engine::Picture* WayArrow = nullptr;
    float warnAfterSeconds = 2.0f;
    // Metres per second of growing distance that count as riding away (or, shrinking, back).
    float awaySpeed = 0.5f;

    static void describe(engine::Fields<WrongWayWarning>& f);

    bool showing() const { return showing_; }

protected:
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    void show(bool on);

    static constexpr size_t kNoCheckpoint = static_cast<size_t>(-1);
    size_t checkpoint_ = kNoCheckpoint;
    float lastDistance_ = 0.0f;
    float awaySeconds_ = 0.0f;
    bool showing_ = false;
};

}  // namespace game
