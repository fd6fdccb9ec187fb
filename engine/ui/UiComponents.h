#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, ScreenRect, CanvasGroup, Button, Label, Picture, Slider, EventSystem, KeyShortcut,
// ActiveSwitch, SceneLoader.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
