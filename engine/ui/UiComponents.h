#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, ScreenRect, CanvasGroup, Button, Label, Picture, Slider, EventSystem.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
