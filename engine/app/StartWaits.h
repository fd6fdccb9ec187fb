#pragma once
// What a page waits for before the game opens its session, steps that end asynchronously (the
// browser's storage of the saved progress is read in before the store opens). The frame loop
// begins each in order at the page's first frame and opens the game at the first frame after the
// last has finished; meanwhile the page says what it waits for. The desktop has none: its files
// are there at once.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct StartWait {
    std::string what;  // said on the page while it waits: "Reading the saved progress"
    std::function<void()> begin;
    std::function<bool()> finished;  // asked once a frame after begin()
};

struct GameStart;

// The waits of a page's start; they may add to `start` what the game needs of them once it runs.
std::vector<StartWait> pageStartWaits(GameStart& start);

}  // namespace engine
