#pragma once
// How the game's window opens.

#include <memory>
#include <string>

#include "engine/math/Image.h"

namespace engine {

// The kind of OpenGL context the window draws with: desktop OpenGL 3.3 core, or OpenGL ES 3.0,
// what phones and browsers (WebGL 2) have.
enum class GlFlavour { Desktop, Es };

struct WindowOptions {
    std::string title = "game";
    int width = 1280;  // pixels, when windowed
    int height = 720;
    bool fullscreen = false;  // the desktop's own resolution
    GlFlavour gl = GlFlavour::Desktop;
    // The window's icon (8-bit RGB or RGBA); the desktop's default when none.
    std::shared_ptr<const Image> icon{};
};

}  // namespace engine
