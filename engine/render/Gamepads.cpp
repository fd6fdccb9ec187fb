#include "engine/render/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/render/detail/LibraryAllocations.h"

namespace engine {

namespace {

constexpr size_t kPadKeys =
    static_cast<size_t>(Key::PadRightTrigger) - static_cast<size_t>(Key::PadUp) + 1;

size_t slot(Key key) {
    return static_cast<size_t>(key) - static_cast<size_t>(Key::PadUp);
}

struct ButtonKey {
    SDL_GameControllerButton button;
    Key key;
};
constexpr ButtonKey kButtons[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
                                  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
                                  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
                                  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
                                  {SDL_CONTROLLER_BUTTON_A, Key::PadA},
                                  {SDL_CONTROLLER_BUTTON_B, Key::PadB},
                                  {SDL_CONTROLLER_BUTTON_X, Key::PadX},
                                  {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
                                  {SDL_CONTROLLER_BUTTON_START, Key::PadStart}};

// An axis's push in one direction as a share of its travel: `sign` -1 reads the negative half.
struct AxisKey {
    SDL_GameControllerAxis axis;
    float sign;
    Key key;
};
// SDL's stick y grows downward.
constexpr AxisKey kAxes[] = {{SDL_CONTROLLER_AXIS_LEFTX, -1.0f, Key::PadLeft},
                             {SDL_CONTROLLER_AXIS_LEFTX, 1.0f, Key::PadRight},
                             {SDL_CONTROLLER_AXIS_LEFTY, -1.0f, Key::PadUp},
                             {SDL_CONTROLLER_AXIS_LEFTY, 1.0f, Key::PadDown},
                             {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f, Key::PadLeftTrigger},
                             {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, Key::PadRightTrigger}};
constexpr size_t kAxisCount = std::size(kAxes);

}  // namespace

struct Gamepads::Native {
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<bool, kAxisCount> pushed{};  // each axis direction past its press, with the gap
        std::array<bool, kPadKeys> held{};
    };

    explicit Native(InputState& in) : input(in) {}

    void dropUnplugged() {
        for (Pad& pad : pads) {
            if (!SDL_GameControllerGetAttached(pad.controller)) {
                SDL_GameControllerClose(pad.controller);
                pad.controller = nullptr;
            }
        }
        std::erase_if(pads, [](const Pad& pad) { return !pad.controller; });
    }

    void openPluggedIn() {
        const int devices = SDL_NumJoysticks();
        for (int i = 0; i < devices && pads.size() < static_cast<size_t>(kMaxPads); ++i) {
            if (!SDL_IsGameController(i)) continue;
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            if (std::any_of(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; }))
                continue;
            if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
                pads.push_back({controller, id, {}, {}});
            }
        }
    }

    static void read(Pad& pad) {
        pad.held = {};
        for (const ButtonKey& b : kButtons) {
            if (SDL_GameControllerGetButton(pad.controller, b.button)) pad.held[slot(b.key)] = true;
        }
        for (size_t a = 0; a < kAxisCount; ++a) {
            const float value =
                static_cast<float>(SDL_GameControllerGetAxis(pad.controller, kAxes[a].axis)) /
                32767.0f * kAxes[a].sign;
            pad.pushed[a] = value >= (pad.pushed[a] ? kReleaseAt : kPressAt);
            if (pad.pushed[a]) pad.held[slot(kAxes[a].key)] = true;
        }
    }

    // Tells the input what changed since the last frame, over all pads together.
    void feed() {
        std::array<bool, kPadKeys> now{};
        for (const Pad& pad : pads) {
            for (size_t k = 0; k < kPadKeys; ++k) now[k] = now[k] || pad.held[k];
        }
        for (size_t k = 0; k < kPadKeys; ++k) {
            if (now[k] == fed[k]) continue;
            const auto key = static_cast<Key>(static_cast<size_t>(Key::PadUp) + k);
            now[k] ? input.keyDown(key) : input.keyUp(key);
        }
        fed = now;
    }

    InputState& input;
    bool started = false;
    std::vector<Pad> pads;
    std::array<bool, kPadKeys> fed{};
};

Gamepads::Gamepads(InputState& input) : native_(std::make_unique<Native>(input)) {
    const render_detail::LibraryAllocations libraryAllocations;
    // The system's own drivers serve the common pads. SDL's HIDAPI ones are left out: with them
    // the leak checker of a sanitized build crashed at exit, in 3 runs of 8 under load.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    // Read by state each frame: nothing polls the pads' events, which would only pile up.
    native_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!native_->started) return;
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
}

Gamepads::~Gamepads() {
    if (!native_->started) return;
    const render_detail::LibraryAllocations teardown;
    for (Native::Pad& pad : native_->pads) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The last of SDL here (no window): a partial quit leaves its D-Bus link behind.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Gamepads::beginFrame() {
    if (!native_->started) return;
    SDL_GameControllerUpdate();  // finds pads plugged in or out as well
    native_->dropUnplugged();
    native_->openPluggedIn();
    for (Native::Pad& pad : native_->pads) Native::read(pad);
    native_->feed();
}

int Gamepads::connected() const {
    return static_cast<int>(native_->pads.size());
}

}  // namespace engine
