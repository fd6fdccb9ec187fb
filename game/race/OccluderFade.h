#pragma once
// Keeps the player's horse in sight: each frame it draws lines from the race camera to points
// of the camera's target (the horse and its rider, `aimHeights` above the horse), and each of
// `occluders` (the gate, a hurdle, a tree, a rail) that one of them passes through fades to
// `seeThroughOpacity`, and back to solid once it is out of the way, each over `fadeSeconds` of
// game time. It only changes how those objects are drawn: the camera stays where CameraFollow
// puts it. Sits on the main camera beside its CameraFollow; rests where nothing is drawn.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/render/SightLine.h"

namespace game {

class CameraFollow;

class OccluderFade : public engine::Component {
public:
    std::vector<engine::SceneObject*> occluders;  // each faded as a whole
    std::vector<float> aimHeights{1.0f, 2.2f};    // metres above the target's origin
    float seeThroughOpacity = 0.3f;
    float fadeSeconds = 0.25f;

    static void describe(engine::Fields<OccluderFade>& f);

    // How solid occluders[i] is drawn now, from seeThroughOpacity to 1.
    float opacity(size_t i) const { return i < opacities_.size() ? opacities_[i] : 1.0f; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    bool hides(const engine::SceneObject& occluder);
    // Moves occluders[i] one step towards `wanted` and draws it so.
    void fade(size_t i, float wanted, float step);
    static void drawAt(const engine::SceneObject& occluder, float opacity);

    CameraFollow* follow_ = nullptr;
    engine::SightLine sight_;
    std::vector<float> opacities_;
    std::vector<float> target_;       // where each is fading to
    std::vector<engine::Vec3> aims_;  // this frame's points of the target
};

}  // namespace game
