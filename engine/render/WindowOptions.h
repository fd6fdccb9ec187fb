#pragma once
// How the game's window opens.

#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "game";
    int width = 1280;  // pixels, when windowed
    int height = 720;
    bool fullscreen = false;  // the desktop's own resolution
};

}  // namespace engine
