/*
 * Puts a stored race back into the input, one recorded frame for each beginFrame. Nothing is fed
 * until the scene named in the replay starts. nextFrameSeconds and beginFrame share frame_, and
 * beginFrame is what advances it, so a frame's length has to be asked for before that frame
 * begins.
 */
#include "engine/input/ReplayFeeder.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace engine {

ReplayFeeder::ReplayFeeder(Replay replay, World& world, InputState& input)
    : replay_(std::move(replay)), world_(world), input_(input) {
    world.addSceneStartListener([this](const std::string& scene) { sceneStarted(scene); });
}

void ReplayFeeder::sceneStarted(const std::string& scene) {
    // started_ lets this through once, so a later start of the same scene does not reseed or turn
    // back the clock in mid-playback.
    if (started_ || scene != replay_.scene) return;
    started_ = true;
    world_.random().reseed(replay_.seed);
    world_.clock().restore(replay_.clock);
    input_.setScreenSize(replay_.screen);
    for (const ReplayEvent& held : replay_.held) {
        if (held.kind == ReplayEvent::Kind::KeyDown) {
            input_.holdQuietly(held.key);
        } else {
            input_.holdQuietly(held.pointer, held.position);
        }
    }
}

std::optional<float> ReplayFeeder::nextFrameSeconds() const {
    if (!started_ || frame_ >= replay_.frames.size()) return std::nullopt;
    return replay_.frames[frame_].seconds;
}

void ReplayFeeder::beginFrame() {
    if (!started_ || frame_ >= replay_.frames.size()) return;
    const ReplayFrame& frame = replay_.frames[frame_];
    if (inRun_ == 0 && frame.screen) input_.setScreenSize(*frame.screen);
    if (inRun_ == 0) {
        for (const ReplayEvent& event : frame.events) {
            switch (event.kind) {
                case ReplayEvent::Kind::PointerDown:
                    input_.pointerDown(event.pointer, event.position);
                    break;
                case ReplayEvent::Kind::PointerMove:
                    input_.pointerMove(event.pointer, event.position);
                    break;
                case ReplayEvent::Kind::PointerUp:
                    input_.pointerUp(event.pointer, event.position);
                    break;
                case ReplayEvent::Kind::KeyDown:
                    input_.keyDown(event.key);
                    break;
                case ReplayEvent::Kind::KeyUp:
                    input_.keyUp(event.key);
                    break;
            }
        }
    }
    // A run with count 3 takes inRun_ to 1, then 2, then 3, which resets it to 0 and moves frame_
    // to the next entry.
    if (++inRun_ >= frame.count) {
        inRun_ = 0;
        ++frame_;
    }
}

}  // namespace engine
