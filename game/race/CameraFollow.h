#pragma once
// Hangs the race camera on the player's horse: the camera becomes the horse's child, so it
// turns with it, and every physics step it is set a distance behind and a height above it. It
// takes that place before the first frame as well, so that the first frame, drawn before any
// physics step (and while an interstitial holds the time at 0), shows the horse.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class CameraFollow : public engine::Component {
public:
    engine::Transform* target = nullptr;
    float distance = 8.0f;
    float height = 3.0f;

    static void describe(engine::Fields<CameraFollow>& f);

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onPhysicsStep() override;

private:
    void followTarget();

    engine::Transform* transform_ = nullptr;
};

}  // namespace game
