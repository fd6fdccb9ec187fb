#pragma once
// How the game's window opens.

#include <memory>
#include <string>

#include "engine/math/Image.h"

namespace engine {

struct WindowOptions {
    std::string title = "game";
    int width = 1280;  // pixels, when windowed
    int height = 720;
    bool fullscreen = false;  // the desktop's own resolution
    // The window's icon (8-bit RGB or RGBA); the desktop's default when none.
    std::shared_ptr<const Image> icon{};
};

}  // namespace engine
