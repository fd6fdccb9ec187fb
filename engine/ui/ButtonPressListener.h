#pragma once
// Told of every button press in the world, once for the whole interface rather than per button
// (the click a pressed button makes). A world service: provide one, and Button::press tells it
// after the button took the press.

namespace engine {

class Button;

class ButtonPressListener {
public:
    virtual ~ButtonPressListener() = default;
    virtual void buttonPressed(const Button& button) = 0;
};

}  // namespace engine
