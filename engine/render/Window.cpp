#include "engine/render/Window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputState.h"
#include "engine/render/PointerSlots.h"
#include "engine/render/detail/LibraryAllocations.h"

namespace engine {

namespace {

// The pixels of the picture the window shows. A page's canvas gets its drawn size from the page,
// which bounds it (see CanvasResolution), while SDL's figure for it stays its size on the page
// times the pixel ratio: a frame drawn at that size would show cut off and out of place.
void drawablePixels(SDL_Window* window, int& width, int& height) {
#ifdef __EMSCRIPTEN__
    (void)window;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
#else
    SDL_GL_GetDrawableSize(window, &width, &height);
#endif
}

}  // namespace

// Fed touches become SDL finger events of a touch device of our own, queued like real ones.
class InjectedTouches final : public PointerFeed {
public:
    // Takes a reference to the pointer, not its value: the feed is built with Native, while the
    // window is still null and gets created later.
    explicit InjectedTouches(SDL_Window*& window) : window_(window) {}
    void pointerDown(int pointer, Vec2 position) override {
        push(SDL_FINGERDOWN, pointer, position);
    }
    void pointerMove(int pointer, Vec2 position) override {
        push(SDL_FINGERMOTION, pointer, position);
    }
    void pointerUp(int pointer, Vec2 position) override { push(SDL_FINGERUP, pointer, position); }

private:
    static constexpr SDL_TouchID kDevice = 0x6872;  // any id that no real device has
    void push(Uint32 type, int pointer, Vec2 position) {
        int w = 0, h = 0;
        drawablePixels(window_, w, h);
        if (w <= 0 || h <= 0) return;
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.timestamp = SDL_GetTicks();
        event.tfinger.touchId = kDevice;
        event.tfinger.fingerId = pointer;
        event.tfinger.x = position.x / static_cast<float>(w);
        event.tfinger.y = 1.0f - position.y / static_cast<float>(h);
        event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        event.tfinger.windowID = SDL_GetWindowID(window_);
        SDL_PushEvent(&event);
    }
    SDL_Window*& window_;
};

struct Window::Native {
    SDL_Window* window = nullptr;
    InjectedTouches touches{window};
    SDL_GLContext context = nullptr;
    bool vsync = false;
    int refreshesPerFrame = 1;
    bool es = false;  // the context is OpenGL ES
    // The size to come back to from the whole screen.
    int windowedWidth = 0;
    int windowedHeight = 0;
    PointerSlots pointers;
    // Indexed by Key; tells releaseEverything which keys still need a keyUp.
    std::array<bool, static_cast<size_t>(Key::Count)> keysHeld{};
    // The position each pointer was last seen at, for releasing them all at once.
    std::array<Vec2, InputState::kMaxPointers> lastPositions{};

    // The order matters: the context goes before its window, and both before SDL itself. The null
    // checks cover an opening that failed before one of them was made.
    ~Native() {
        const render_detail::LibraryAllocations teardown;
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // All of SDL: only the window uses it, and a partial quit leaves its D-Bus link behind.
        SDL_Quit();
    }
};

namespace {

std::optional<Key> keyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_F8:
            return Key::F8;
        case SDL_SCANCODE_F9:
            return Key::F9;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_F12:
            return Key::F12;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

// Other channel counts are skipped because only the two pixel formats below are handled. Rows are
// taken as tightly packed: an RGBA icon 32 pixels wide has a depth of 32 bits and a pitch of 128
// bytes.
void setIcon(SDL_Window* window, const Image* icon) {
    if (!icon || (icon->channels != 3 && icon->channels != 4)) return;
    // SDL only reads the pixels while it copies them into the window.
    void* pixels = const_cast<uint8_t*>(icon->pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, icon->width, icon->height, icon->channels * 8, icon->width * icon->channels,
        icon->channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!surface) return;  // an icon is a nicety; the window works without one
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Turns one batch of SDL events into game input, in window order.
class EventTranslator {
public:
    EventTranslator(Window::Native& native, InputState& input, Window::Happenings& happened)
        : n_(native), input_(input), happened_(happened) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(n_.window, &w, &h);
        drawablePixels(n_.window, pw, ph);
        drawable_ = Vec2(static_cast<float>(pw), static_cast<float>(ph));
        scale_ = Vec2(w > 0 ? drawable_.x / static_cast<float>(w) : 1.0f,
                      h > 0 ? drawable_.y / static_cast<float>(h) : 1.0f);
    }

    void take(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                happened_.closeRequested = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // Treated like a lost focus, so pumpEvents releases what is held.
                happened_.focusLost = true;
                break;
            case SDL_WINDOWEVENT:
                window(event.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                mouseButton(event.button);
                break;
            case SDL_MOUSEMOTION:
                mouseMotion(event.motion);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(event.tfinger);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(event.key);
                break;
            default:
                break;
        }
    }

    // Whatever is held goes up where it was last seen.
    void releaseEverything() {
        for (int p : n_.pointers.releaseAll()) {
            // lastPositions is used because there is no event here to take a position from.
            input_.pointerUp(p, n_.lastPositions[static_cast<size_t>(p)]);
        }
        for (size_t k = 0; k < n_.keysHeld.size(); ++k) {
            if (n_.keysHeld[k]) input_.keyUp(static_cast<Key>(k));
            // Cleared so that a second focus loss does not release the same key again.
            n_.keysHeld[k] = false;
        }
    }

    Vec2 drawable() const { return drawable_; }

private:
    void window(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_CLOSE:
                happened_.closeRequested = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Only noted here; the release waits until pumpEvents has emptied the queue.
                happened_.focusLost = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                happened_.resized = true;
                break;
            default:
                break;
        }
    }

    void mouseButton(const SDL_MouseButtonEvent& e) {
        // SDL_TOUCH_MOUSEID marks mouse events that SDL makes out of touches. Those fingers
        // already arrive as finger events, so counting both would press twice.
        if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 at = fromWindow(e.x, e.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            // When no slot is given the press is dropped, and the input hears nothing of it.
            if (auto p = n_.pointers.pressMouse()) down(*p, at);
        } else if (auto p = n_.pointers.releaseMouse()) {
            input_.pointerUp(*p, at);
        }
    }

    void mouseMotion(const SDL_MouseMotionEvent& e) {
        if (e.which == SDL_TOUCH_MOUSEID) return;
        // A mouse moving without its button held has no pointer, so hovering sends nothing.
        if (auto p = n_.pointers.heldMouse()) move(*p, fromWindow(e.x, e.y));
    }

    // Down claims a slot for the finger's id, motion looks it up and up gives it back; a finger
    // without a slot is ignored throughout.
    void finger(const SDL_TouchFingerEvent& e) {
        const Vec2 at = fromTouch(e.x, e.y);
        if (e.type == SDL_FINGERDOWN) {
            if (auto p = n_.pointers.pressFinger(e.fingerId)) down(*p, at);
        } else if (e.type == SDL_FINGERMOTION) {
            if (auto p = n_.pointers.heldFinger(e.fingerId)) move(*p, at);
        } else if (auto p = n_.pointers.releaseFinger(e.fingerId)) {
            input_.pointerUp(*p, at);
        }
    }

    void key(const SDL_KeyboardEvent& e) {
        // Repeats are dropped first, so a key held down gives one keyDown.
        if (e.repeat) return;
        const std::optional<Key> k = keyOf(e.keysym.scancode);
        if (!k) return;
        const bool pressed = e.type == SDL_KEYDOWN;
        n_.keysHeld[static_cast<size_t>(*k)] = pressed;
        pressed ? input_.keyDown(*k) : input_.keyUp(*k);
    }

    // down and move both record the position before passing it on; releaseEverything depends on
    // that record.
    void down(int pointer, Vec2 at) {
        n_.lastPositions[static_cast<size_t>(pointer)] = at;
        input_.pointerDown(pointer, at);
    }
    void move(int pointer, Vec2 at) {
        n_.lastPositions[static_cast<size_t>(pointer)] = at;
        input_.pointerMove(pointer, at);
    }
    // Window coordinates (y downward) to drawable pixels with y upward.
    Vec2 fromWindow(int x, int y) const {
        // The half aims at the middle of the window unit. With a 1280x720 window and a 2560x1440
        // drawable, the top left unit (0, 0) lands at (1, 1439).
        return {(static_cast<float>(x) + 0.5f) * scale_.x,
                drawable_.y - (static_cast<float>(y) + 0.5f) * scale_.y};
    }
    // Fingers come as shares of the window, y downward.
    Vec2 fromTouch(float x, float y) const { return {x * drawable_.x, (1.0f - y) * drawable_.y}; }

    Window::Native& n_;
    InputState& input_;
    Window::Happenings& happened_;
    Vec2 drawable_{0.0f};
    Vec2 scale_{1.0f};
};

// When no display answers, SDL falls back to a driver that draws off screen: a window that
// nobody sees. Only SDL_VIDEODRIVER may choose one (tests do). Empty when the driver shows its
// window; else why the window would not be seen.
std::string unseenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return {};
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return {};
    const auto shown = [](const char* variable) {
        const char* value = std::getenv(variable);
        return std::string(variable) + (value ? " is '" + std::string(value) + "'" : " is not set");
    };
    return "no display answers (" + shown("DISPLAY") + ", " + shown("WAYLAND_DISPLAY") + ")";
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    const render_detail::LibraryAllocations libraryAllocations;
    // Touch and mouse stay apart: each finger is its own pointer, never a pretend mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    if (std::string unseen = unseenDriver(); !unseen.empty()) {
        error = unseen;
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    const bool es = true;         // a page's only context is WebGL 2, which is OpenGL ES 3.0
    const char* title = nullptr;  // the page keeps its own
#else
    const bool es = options.gl == GlFlavour::Es;
    const char* title = options.title.c_str();
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn off screen and copied in, so the window needs no depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    native->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!native->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    native->windowedWidth = options.width;
    native->windowedHeight = options.height;
    native->context = SDL_GL_CreateContext(native->window);
    if (!native->context) {
        error = std::string("cannot make an ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    native->es = es;
    SDL_GL_MakeCurrent(native->window, native->context);
    native->vsync = SDL_GL_SetSwapInterval(1) == 0;
    setIcon(native->window, options.icon.get());
    return std::unique_ptr<Window>(new Window(std::move(native)));
}

Window::Window(std::unique_ptr<Native> native) : native_(std::move(native)) {}

// Defaulted here and not in the header because unique_ptr can only delete Native where its
// definition is known.
Window::~Window() = default;

Window::Happenings Window::pumpEvents(InputState& input) {
    Happenings happened;
    EventTranslator translator(*native_, input, happened);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Set even for events that take() ignores.
        happened.anyEvent = true;
        translator.take(event);
    }
    // Done after the loop so that a press queued behind the focus loss is released too, and not
    // left held.
    if (happened.focusLost) translator.releaseEverything();
    // This is the size measured before the first event, the same one the batch's positions were
    // worked out with.
    input.setScreenSize(translator.drawable());
    return happened;
}

// The feed lives inside Native, so the reference is good only as long as this Window.
PointerFeed& Window::touches() {
    return native_->touches;
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    drawablePixels(native_->window, w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::hidden() const {
    return (SDL_GetWindowFlags(native_->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Window::waitForEvents(int milliseconds) {
    // With a null event SDL only waits and takes nothing out of the queue.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool Window::setFullscreen(bool on) {
    // Besides saving work, this protects the stored size: asking for the whole screen twice would
    // otherwise record the screen's size as the windowed one.
    if (on == fullscreen()) return true;
    // Read before the switch, while the window still has its windowed size.
    if (on) SDL_GetWindowSize(native_->window, &native_->windowedWidth, &native_->windowedHeight);
    if (SDL_SetWindowFullscreen(native_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return false;
    }
    // Without a window manager nothing gives the window its former size back.
    if (!on) SDL_SetWindowSize(native_->window, native_->windowedWidth, native_->windowedHeight);
    return true;
}

bool Window::fullscreen() const {
    // The desktop flag contains the plain SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen
    // counts.
    return (SDL_GetWindowFlags(native_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::present() {
    SDL_GL_SwapWindow(native_->window);
}

bool Window::vsync() const {
    // What the driver accepted at opening; it is not asked again.
    return native_->vsync;
}

void Window::paceTo(int framesPerSecond) {
    if (!native_->vsync) return;
    SDL_DisplayMode mode{};
    const int refresh =
        SDL_GetWindowDisplayMode(native_->window, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
    const int wanted = std::max(1, (refresh + framesPerSecond - 1) / std::max(1, framesPerSecond));
    if (wanted == native_->refreshesPerFrame) return;
    if (SDL_GL_SetSwapInterval(wanted) == 0) native_->refreshesPerFrame = wanted;
}

void* Window::glFunction(const char* name) const {
    return SDL_GL_GetProcAddress(name);
}

bool Window::usesGlEs() const {
    return native_->es;
}

}  // namespace engine
