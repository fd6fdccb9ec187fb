#pragma once
// Records every race into a Replay (see Replay.h): from the moment the watched scene starts
// until another scene replaces it or the world ends. Where the scene starts it fixes the random
// seed (the one it is given for the next race, else one drawn from the world's generator) and
// keeps the clock, the screen size, what is held down and the progress the game names; then,
// each frame, the
// frame's length and the input events that reached the game. The screenshot and bug-report keys
// (F9, F12) are left out: they are not part of the race.
//
// Join the world right after InputState (World::addSystem order): it reads the events InputState
// made this frame's input. A finished recording goes to <folder>/last.replay, the one before to
// <folder>/previous.replay.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/Replay.h"

namespace engine {

class InputState;
class World;

class ReplayRecorder : public FrameSystem {
public:
    using Progress = std::vector<std::pair<std::string, int32_t>>;
    static constexpr const char* kLastFile = "last.replay";
    static constexpr const char* kPreviousFile = "previous.replay";

    ReplayRecorder(World& world, InputState& input);

    // Records each start of `scene`; `progress` gives the values it reads, at the start.
    void watch(std::string scene, std::function<Progress()> progress);
    // The seed the next recorded race starts with, in place of a drawn one.
    void setNextSeed(uint64_t seed) { nextSeed_ = seed; }
    // Where finished recordings are saved; empty keeps them in memory only.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

    void beginFrame() override;
    // Ends the recording under way, if any, and saves it.
    void finish();
    // The recording under way; null when none is.
    const Replay* current() const { return recording_ ? &replay_ : nullptr; }
    // The last finished recording; null before the first.
    const Replay* last() const { return last_ ? &*last_ : nullptr; }

private:
    void sceneStarted(const std::string& scene);
    void begin();

    World& world_;
    InputState& input_;
    std::string scene_;
    std::function<Progress()> progress_;
    std::optional<uint64_t> nextSeed_;
    std::filesystem::path folder_;
    Replay replay_;
    std::optional<Replay> last_;
    size_t frames_ = 0;
    Vec2 screen_{0.0f};
    bool recording_ = false;
};

}  // namespace engine
