#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, ScreenRect, CanvasGroup, Button, Label, Picture, Slider, EventSystem, KeyShortcut,
// ActiveSwitch.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
