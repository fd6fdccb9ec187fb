#pragma once
// Where the game's frames come from, which differs between the desktop program and a browser's
// page. On the desktop the program's own loop opens the game, runs its frames at the display's
// pace and returns the exit code when it ends. In a page the browser calls for every frame: the
// loop hands the game over and returns 0 at once (the page keeps running after main() returns),
// opens it at the first frame after the page's start waits (StartWaits) and tells the page how
// it ended.

#include "engine/app/GameRun.h"

namespace engine {

int runFrameLoop(GameStart start);

// Whether a window can be opened at all: a display server on the desktop (SDL_VIDEODRIVER may
// name one that needs none, for tests); always in a page.
bool displayAvailable();

}  // namespace engine
