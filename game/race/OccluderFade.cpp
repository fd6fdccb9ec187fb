/*
 * Each drawn frame that has a target rebuilds the aim points from the target's position, tests the
 * sight lines against each occluder that is set, and moves its opacity one step. opacities_ holds
 * what is drawn now and target_ what it is heading for, both under the same index as occluders.
 */
#include "game/race/OccluderFade.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/World.h"
#include "game/race/CameraFollow.h"

namespace game {

void OccluderFade::describe(engine::Fields<OccluderFade>& f) {
    f.field("occluders", &OccluderFade::occluders)
        .field("aimHeights", &OccluderFade::aimHeights)
        .field("seeThroughOpacity", &OccluderFade::seeThroughOpacity)
        .field("fadeSeconds", &OccluderFade::fadeSeconds);
}

void OccluderFade::onCreated() {
    follow_ = object().find<CameraFollow>();
    if (!follow_) world().log().error("OccluderFade on '" + object().path() + "': no CameraFollow");
}

void OccluderFade::onFrame() {
    // Fading only changes how things are drawn.
    if (!follow_ || !follow_->target || !world().drawsFrames()) return;
    // New entries start solid. The state belongs to a position in occluders, so reordering that
    // list would hand it to another object.
    opacities_.resize(occluders.size(), 1.0f);
    target_.resize(occluders.size(), 1.0f);
    aims_.clear();
    for (float height : aimHeights) {
        aims_.push_back(follow_->target->position() + engine::axes::up * height);
    }
    const float seeThrough = std::clamp(seeThroughOpacity, 0.0f, 1.0f);
    // A whole fade, solid to see-through, takes fadeSeconds.
    const float step =
        fadeSeconds > 0.0f ? (1.0f - seeThrough) * world().clock().deltaTime() / fadeSeconds : 1.0f;
    // With the default settings a 0.02 s frame gives a step of 0.7 * 0.02 / 0.25 = 0.056, or 13
    // frames for a whole fade. If fadeSeconds is zero or less, the step of 1 finishes it in one
    // frame.
    for (size_t i = 0; i < occluders.size(); ++i) {
        if (occluders[i]) fade(i, hides(*occluders[i]) ? seeThrough : 1.0f, step);
    }
}

void OccluderFade::fade(size_t i, float wanted, float step) {
    // Logs only when the direction changes, not on each frame of a fade.
    if ((wanted < 1.0f) != (target_[i] < 1.0f)) {
        world().log().debug((wanted < 1.0f ? "seen through: " : "solid again: ") +
                            occluders[i]->path());
    }
    target_[i] = wanted;
    const float now = opacities_[i];
    // The step stops exactly at wanted: from 0.32 towards 0.3 it gives 0.3, not 0.264. A finished
    // fade therefore compares equal below and skips the walk through the meshes.
    const float next = now < wanted ? std::min(now + step, wanted) : std::max(now - step, wanted);
    if (next == now) return;
    opacities_[i] = next;
    drawAt(*occluders[i], next);
}

bool OccluderFade::hides(const engine::SceneObject& occluder) {
    return sight_.crosses(occluder, transform().position(), aims_);
}

void OccluderFade::drawAt(const engine::SceneObject& occluder, float opacity) {
    for (engine::MeshShape* shape : occluder.findInDescendants<engine::MeshShape>(true)) {
        shape->opacity = opacity;
    }
}

}  // namespace game
