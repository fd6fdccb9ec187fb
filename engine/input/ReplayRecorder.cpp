/*
 * Builds a Replay in memory from one scene's live input and, if a folder is set, saves it when the
 * recording ends. A scene start first closes the recording under way and then opens a new one if
 * the scene is the watched one, so restarting that scene gives a separate recording. begin takes
 * the starting state, beginFrame adds the frames, and finish moves the result into last_.
 */
#include "engine/input/ReplayRecorder.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

ReplayEvent recorded(const PointerEvent& e) {
    ReplayEvent event;
    event.kind = e.kind == PointerEvent::Kind::Down   ? ReplayEvent::Kind::PointerDown
                 : e.kind == PointerEvent::Kind::Move ? ReplayEvent::Kind::PointerMove
                                                      : ReplayEvent::Kind::PointerUp;
    event.pointer = e.pointer;
    event.position = e.position;
    return event;
}

bool outsideTheRace(Key key) {
    return key == Key::F9 || key == Key::F12;
}

}  // namespace

ReplayRecorder::ReplayRecorder(World& world, InputState& input) : world_(world), input_(input) {
    world.addSceneStartListener([this](const std::string& scene) { sceneStarted(scene); });
}

void ReplayRecorder::watch(std::string scene, std::function<Progress()> progress) {
    scene_ = std::move(scene);
    progress_ = std::move(progress);
}

void ReplayRecorder::sceneStarted(const std::string& scene) {
    finish();
    if (!scene_.empty() && scene == scene_) begin();
}

void ReplayRecorder::begin() {
    // A drawn seed keeps a seeded session reproducible as a whole.
    const uint64_t seed =
        nextSeed_
            ? *nextSeed_
            : static_cast<uint64_t>(world_.random().range(0, std::numeric_limits<int32_t>::max()));
    // A seed from setNextSeed serves one race; the one after draws its own unless another is set.
    nextSeed_.reset();
    // A drawn seed is put back into the generator too, so the race's numbers follow from the
    // stored seed and not from earlier draws.
    world_.random().reseed(seed);
    const BuildSettings& build = world_.build();
    replay_ = Replay{};
    replay_.build = build.programVersion + " " +
                    (build.programCommit.empty() ? "unknown" : build.programCommit);
    replay_.scene = scene_;
    replay_.seed = seed;
    replay_.clock = world_.clock().state();
    replay_.screen = screen_ = input_.screenSize();
    if (progress_) replay_.progress = progress_();
    for (int p = 0; p < InputState::kMaxPointers; ++p) {
        if (input_.pointerHeld(p)) {
            // The unused key and position hold ReplayEvent's defaults, as the parser leaves them,
            // so these fields still compare equal after a round trip through text.
            replay_.held.push_back(
                {ReplayEvent::Kind::PointerDown, p, input_.pointerPosition(p), Key::Space});
        }
    }
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (input_.keyHeld(key) && !outsideTheRace(key)) {
            replay_.held.push_back({ReplayEvent::Kind::KeyDown, 0, Vec2(0.0f), key});
        }
    }
    frames_ = 0;
    recording_ = true;
}

void ReplayRecorder::beginFrame() {
    // After 2,097,152 frames the recording stays open but takes no more, which keeps it within the
    // parser's limit.
    if (!recording_ || frames_ >= Replay::kMaxFrames) return;
    ReplayFrame frame;
    frame.seconds = world_.clock().unscaledDeltaTime();
    if (input_.screenSize() != screen_) frame.screen = screen_ = input_.screenSize();
    // Pointer events go in before key events, so the order between the two kinds within a frame is
    // not kept.
    for (const PointerEvent& e : input_.events()) {
        if (frame.events.size() < Replay::kMaxEventsPerFrame) frame.events.push_back(recorded(e));
    }
    for (const KeyEvent& e : input_.keyEvents()) {
        if (outsideTheRace(e.key) || frame.events.size() >= Replay::kMaxEventsPerFrame) continue;
        frame.events.push_back(
            {e.down ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp, 0, Vec2(0.0f), e.key});
    }
    ++frames_;
    // Frames of one length without input make one run.
    if (!replay_.frames.empty() && frame.events.empty() && !frame.screen) {
        // The lengths must match exactly: quiet frames of 0.016, 0.016 and 0.017 seconds become a
        // run of two and a single frame.
        ReplayFrame& previous = replay_.frames.back();
        if (previous.events.empty() && previous.seconds == frame.seconds &&
            previous.count < std::numeric_limits<uint32_t>::max()) {
            ++previous.count;
            return;
        }
    }
    replay_.frames.push_back(std::move(frame));
}

void ReplayRecorder::finish() {
    if (!recording_) return;
    recording_ = false;
    last_ = std::move(replay_);
    if (folder_.empty()) return;
    std::error_code ignored;
    // The rename replaces an older previous.replay. A failure here does not stop the new recording
    // from being saved.
    if (std::filesystem::exists(folder_ / kLastFile, ignored)) {
        std::filesystem::rename(folder_ / kLastFile, folder_ / kPreviousFile, ignored);
    }
    const std::string error = saveReplay(*last_, folder_ / kLastFile);
    if (error.empty()) {
        world_.log().info("the race's replay is in " + (folder_ / kLastFile).string());
    } else {
        world_.log().error("the race's replay was not kept: " + error);
    }
}

}  // namespace engine
