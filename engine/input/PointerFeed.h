#pragma once
// Somewhere pointer input can be fed: the input state itself, or, in a window, the window's own
// event queue, so that fed touches travel the whole way a real finger's do. Positions are screen
// pixels with the origin at the bottom left; pointer 0 is the primary pointer.

#include "engine/math/Math.h"

namespace engine {

class PointerFeed {
public:
    virtual void pointerDown(int pointer, Vec2 position) = 0;
    virtual void pointerMove(int pointer, Vec2 position) = 0;
    virtual void pointerUp(int pointer, Vec2 position) = 0;

protected:
    ~PointerFeed() = default;
};

}  // namespace engine
