#pragma once
// A game controller of SDL's virtual joystick driver, plugged in for the life of the object:
// the game's pad reading finds it as it finds a real one. Buttons and axes are SDL's game
// controller numbering (SDL_CONTROLLER_BUTTON_*, SDL_CONTROLLER_AXIS_*); values reach the game
// at its next frame.

#include <SDL.h>
#include <gtest/gtest.h>

namespace testing_support {

class VirtualPad {
public:
    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            ADD_FAILURE() << "no joystick support: " << SDL_GetError();
            return;
        }
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "test pad";
        const int device = SDL_JoystickAttachVirtualEx(&description);
        if (device < 0) {
            ADD_FAILURE() << "no virtual pad: " << SDL_GetError();
            return;
        }
        id_ = SDL_JoystickGetDeviceInstanceID(device);
        // Its values are kept in the joystick, which needs opening to take them.
        joystick_ = SDL_JoystickOpen(device);
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    }
    ~VirtualPad() {
        unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton which, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, which, down ? 1 : 0);
    }
    // `share` from -1 to 1 of a stick's travel, or 0 (at rest) to 1 of a trigger's.
    void axis(SDL_GameControllerAxis which, float share) {
        const bool trigger =
            which == SDL_CONTROLLER_AXIS_TRIGGERLEFT || which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // A trigger's whole travel is the joystick axis's whole range.
        float raw = trigger ? share * 2.0f - 1.0f : share;
        raw = raw < -1.0f ? -1.0f : (raw > 1.0f ? 1.0f : raw);
        if (joystick_) {
            SDL_JoystickSetVirtualAxis(
                joystick_, which,
                static_cast<Sint16>(raw < 0.0f ? raw * 32768.0f : raw * 32767.0f));
        }
    }
    void unplug() {
        if (!joystick_) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    bool plugged() const { return joystick_ != nullptr; }

private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testing_support
