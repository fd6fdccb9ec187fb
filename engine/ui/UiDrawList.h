#pragma once
// What the interface looks like this frame: flat rectangles, coloured and optionally textured,
// in drawing order (first drawn first). The renderer draws it over the 3D view; it is made
// headless, so tests can check layout, visibility, alpha and text without a window.

#include <memory>
#include <vector>

#include "engine/math/Image.h"
#include "engine/math/Math.h"

namespace engine {

struct UiQuad {
    Vec2 min{0.0f};  // screen pixels, origin at the bottom left, y upward
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f, 0.0f};  // picture coordinates; v = 0 is the picture's top row
    Vec2 uvMax{1.0f, 1.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};   // multiplies the picture; canvas-group alpha included
    std::shared_ptr<const Image> picture;  // null: a plain colour; glyphs use the font's atlas
    // Degrees clockwise about the centre; min and max are the corners before turning.
    float turn = 0.0f;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    // A picture that is plain white at `plainSpot` (the font's atlas), or null. Plain quads
    // drawn with it join the draws of the text around them.
    std::shared_ptr<const Image> plainPicture;
    Vec2 plainSpot{0.0f};

    void clear() { quads.clear(); }
};

}  // namespace engine
