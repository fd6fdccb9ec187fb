#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/CanvasResolution.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/StartWaits.h"

// The page's own functions (web/index.html), each optional.
EM_JS(void, hr_page_status, (const char* text), {
    if (Module.setStatus) Module.setStatus(UTF8ToString(text));
});
EM_JS(void, hr_page_game_started, (), {
    if (Module.gameStarted) Module.gameStarted();
});
EM_JS(void, hr_page_game_ended, (int exitCode), {
    if (Module.gameEnded) Module.gameEnded(exitCode);
});
// A page being left (closed, navigated away, put in the back-forward cache) may not say first
// that it went out of sight.
EM_JS(void, hr_page_watch_leaving, (void* game), {
    Module.hrPageLeft = function() {
        _hr_page_left(game);
    };
    window.addEventListener('pagehide', Module.hrPageLeft);
});
EM_JS(void, hr_page_unwatch_leaving, (), {
    if (Module.hrPageLeft) window.removeEventListener('pagehide', Module.hrPageLeft);
});

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kUsualRefreshRate = 60;

// The canvas draws at the device's pixel ratio within a bound (see CanvasResolution). SDL sizes it
// to its CSS size times the ratio at every resize; this puts the bound back, before the frame
// reads the drawable size.
void boundCanvasResolution() {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    const CanvasPixels wanted =
        canvasResolution(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != wanted.width || height != wanted.height) {
        emscripten_set_canvas_element_size(kCanvas, wanted.width, wanted.height);
    }
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* game);

// The game in a page, from its start waits to its end. Lives from runFrameLoop until the game
// ends; the browser's frames and the page's visibility changes call into it.
class PageGame {
public:
    explicit PageGame(GameStart start) : start_(std::move(start)), waits_(pageStartWaits(start_)) {}

    // One browser frame; false once the game has ended.
    bool frame() {
        if (!run_) return starting();
        boundCanvasResolution();
        // A hidden page gets no frames from the browser; one that stands still skips them, and
        // the canvas keeps showing its last picture.
        if (!run_->windowTurn().stop) {
            paceTo(run_->framesPerSecond());
            return true;
        }
        end(run_->finish());
        return false;
    }

    void pageVisibility(bool hidden) {
        if (hidden && run_) run_->wentOutOfSight();
    }

private:
    // The browser's animation frames come at the display's rate, 60 a second on most; the game
    // takes every so many of them to come as near its frame rate as it can without passing it.
    void paceTo(int framesPerSecond) {
        if (framesPerSecond == pacedTo_) return;
        pacedTo_ = framesPerSecond;
        const int every = std::max(1, (kUsualRefreshRate + framesPerSecond - 1) / framesPerSecond);
        emscripten_set_main_loop_timing(EM_TIMING_RAF, every);
    }

    // Begins the next wait, or opens the game once none is left; false when it cannot start.
    bool starting() {
        while (next_ < waits_.size()) {
            StartWait& wait = waits_[next_];
            if (!begun_) {
                hr_page_status((wait.what + "…").c_str());
                wait.begin();
                begun_ = true;
            }
            if (!wait.finished()) return true;
            ++next_;
            begun_ = false;
        }
        hr_page_status("Starting…");
        int exitCode = 0;
        run_ = GameRun::start(start_, exitCode);
        if (!run_) {
            end(exitCode);
            return false;
        }
        // After the window's own listener, so that its news of a hidden page comes first.
        emscripten_set_visibilitychange_callback(this, false, visibilityChanged);
        hr_page_watch_leaving(this);
        hr_page_game_started();
        return true;
    }

    void end(int exitCode) {
        run_.reset();
        hr_page_game_ended(exitCode);
    }

    GameStart start_;
    std::vector<StartWait> waits_;
    size_t next_ = 0;
    bool begun_ = false;
    std::unique_ptr<GameRun> run_;
    int pacedTo_ = 0;  // the frame rate the browser's frames were last set for
};

void runBrowserFrame(void* game) {
    auto* page = static_cast<PageGame*>(game);
    if (page->frame()) return;
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    hr_page_unwatch_leaving();
    delete page;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* game) {
    static_cast<PageGame*>(game)->pageVisibility(event->hidden);
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hr_page_left(void* game) {
    static_cast<PageGame*>(game)->pageVisibility(true);
}

int runFrameLoop(GameStart start) {
    auto* page = new PageGame(std::move(start));
    // Frames at the browser's animation frames; main() returns and the page runs on.
    emscripten_set_main_loop_arg(runBrowserFrame, page, 0, false);
    return 0;
}

bool displayAvailable() {
    return true;
}

}  // namespace engine
