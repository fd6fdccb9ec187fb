#pragma once
// Runs a world's frames until a condition holds, for what a worker thread (a download) must
// finish: each frame leaves it a few milliseconds, and the bound is the real clock's, since a
// fast build spins many more frames in the time a download takes than a slow one.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/World.h"

namespace testing_support {

// True once `done` holds; false when it still does not after `bound` of the real clock.
inline bool runFramesUntil(engine::World& world, float frameSeconds,
                           const std::function<bool()>& done,
                           std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        world.runFrame(frameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace testing_support
