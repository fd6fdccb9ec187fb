/*
 * Builds interface pieces in code: a modal canvas root, elements placed in or stretched over a
 * parent, and the pictures, labels and buttons on them. Elements need a parent, so the root comes
 * first. What is returned is a reference to the object or component just made, which lets a caller
 * nest further elements or adjust fields.
 */
#include "engine/ui/UiElements.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

SceneObject& modalCanvasRoot(World& world, std::string name, int32_t order) {
    SceneObject& root = world.createObject(std::move(name));
    // Stays inactive while it is being filled; the caller has to activate it to show it.
    root.setActive(false);
    auto& canvas = root.add<Canvas>();
    canvas.match = 1.0f;
    canvas.followShorterSide = true;  // a dialog made for landscape stays whole in portrait
    canvas.order = order;
    canvas.modal = true;
    root.add<EventSystem>();
    return root;
}

SceneObject& placedElement(World& world, SceneObject& parent, std::string name, Vec2 position,
                           Vec2 size, Vec2 anchor) {
    SceneObject& element = world.createObject(std::move(name), &parent);
    auto& rect = element.add<ScreenRect>();
    // One point serves as both anchors and the pivot: with (1, 1) the element's top right corner
    // sits at its parent's, moved by `position`.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.position = position;
    rect.size = size;
    return element;
}

SceneObject& coveringElement(World& world, SceneObject& parent, std::string name) {
    SceneObject& element = world.createObject(std::move(name), &parent);
    auto& rect = element.add<ScreenRect>();
    // Fully spread anchors with no added size give exactly the parent's box, whatever the pivot.
    rect.anchorMin = Vec2(0.0f);
    rect.anchorMax = Vec2(1.0f);
    rect.size = Vec2(0.0f);
    return element;
}

Picture& addPicture(SceneObject& element, Color color, std::string picture) {
    auto& added = element.add<Picture>();
    added.color = color;
    added.picture = std::move(picture);
    return added;
}

Label& addLabel(SceneObject& element, std::string text, float fontSize, Color color) {
    auto& label = element.add<Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

Button& addCaptionedButton(World& world, SceneObject& element, std::string caption, float fontSize,
                           Color color, Color textColor) {
    // Drawing tints this picture by the button's state; without it only the caption would show.
    addPicture(element, color);
    Button& button = element.add<Button>();
    addLabel(coveringElement(world, element, "Caption"), std::move(caption), fontSize, textColor);
    return button;
}

}  // namespace engine
