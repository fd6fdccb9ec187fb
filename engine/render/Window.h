#pragma once
// The game's window with its OpenGL context (3.3 core, or ES 3.0 as phones have), and the events it
// turns into game input.
//
//   std::string error;
//   auto window = engine::Window::open(options, error);  // null, with `error`, when none opens
//   ... each frame: auto happened = window->pumpEvents(input); ... draw ...; window->present();
//
// Input: the left mouse button and fingers become pointers (PointerSlots), positions in pixels
// of the drawable area with the origin at the bottom left; arrows, WASD, Space, Tab, Escape, Enter,
// F8, F11 and F12 become keys (auto-repeat is dropped). Losing the focus releases everything held,
// so nothing stays pressed while the game is away. A hidden or minimised window draws nothing: the
// frame loop then waits for its events (waitForEvents) instead of running frames. One window per
// process; main thread only. Game controllers are read apart from the window (Gamepads).

#include <memory>
#include <string>

#include "engine/input/PointerFeed.h"
#include "engine/math/Math.h"
#include "engine/render/WindowOptions.h"

namespace engine {

class InputState;

class Window {
public:
    struct Happenings {
        bool closeRequested = false;  // the window was closed or the system asks the game to end
        bool focusLost = false;       // to the background, minimised, hidden or lost the focus
        bool resized = false;
        bool anyEvent = false;  // input or a change of the window came since the last pump
    };

    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds every waiting event to `input` (and its screen size), returning what else happened.
    Happenings pumpEvents(InputState& input);
    // The drawable area in pixels (larger than the window's size on high-density screens).
    Vec2 drawableSize() const;
    // Minimised, or hidden (unmapped) by the system: nothing of it can be seen.
    bool hidden() const;
    // Sleeps until an event waits in the window's queue or `milliseconds` have passed; the event
    // stays queued for the next pumpEvents.
    void waitForEvents(int milliseconds);
    // On the whole screen at the desktop's resolution, or back in a window of its former size.
    // False, with the window as it was, when the system refuses.
    bool setFullscreen(bool on);
    bool fullscreen() const;
    // Shows the frame drawn since the last call; waits for the display when vsync is on.
    void present();
    bool vsync() const;
    // With vsync, shows a frame every so many refreshes that the display's rate comes as near
    // `framesPerSecond` as it can without passing it (a 60 Hz display: every second one for 30).
    void paceTo(int framesPerSecond);
    // An OpenGL function of the window's context by name, or null.
    void* glFunction(const char* name) const;
    // "OpenGL ES" contexts take the ES shader dialect.
    bool usesGlEs() const;
    // Touches fed here join the window's event queue as a touch screen's fingers (pointer n is
    // finger n) and reach the input at the next pumpEvents, the way real ones do.
    PointerFeed& touches();

    // The SDL side, known only to Window.cpp.
    struct Native;

private:
    explicit Window(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

}  // namespace engine
