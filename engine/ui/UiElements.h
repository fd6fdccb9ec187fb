#pragma once
// Building interface elements in code, for the engine's own screens (dialogs, ads) that no scene
// file describes. Positions and sizes are reference pixels of the canvas.

#include <string>

#include "engine/math/Math.h"

namespace engine {

class Button;
class Label;
class Picture;
class SceneObject;
class World;

// A new root object with a modal canvas of that order and an event system of its own (so its
// buttons take pointers in a scene that has none), built switched off: fill it, then switch it
// on, so that every part comes to life complete (a key shortcut takes its keys then).
SceneObject& modalCanvasRoot(World& world, std::string name, int32_t order);

// A child element of `size` whose pivot sits at `anchor` of its parent (both fractions of the
// boxes), moved by `position`.
SceneObject& placedElement(World& world, SceneObject& parent, std::string name, Vec2 position,
                           Vec2 size, Vec2 anchor = Vec2(0.5f));
// A child element that covers its parent.
SceneObject& coveringElement(World& world, SceneObject& parent, std::string name);

Picture& addPicture(SceneObject& element, Color color, std::string picture = {});
Label& addLabel(SceneObject& element, std::string text, float fontSize, Color color);
// A coloured button on `element` with its caption covering it.
Button& addCaptionedButton(World& world, SceneObject& element, std::string caption, float fontSize,
                           Color color, Color textColor);

}  // namespace engine
