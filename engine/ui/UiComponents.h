#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, ScreenRect, NarrowLayout, CanvasGroup, Button, HeldLook, Label, Picture, Slider,
// EventSystem, KeyShortcut, ActiveSwitch, SceneLoader.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
