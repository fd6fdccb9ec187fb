/*
 * Builds a canvas with one line of text on a new root object, then counts the time down each frame
 * and destroys that object. Every show() makes its own, so notices shown together overlap.
 */
#include "engine/ui/ScreenNotice.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

namespace {
constexpr int32_t kOnTop = 1000;
constexpr float kFontSize = 30.0f;
}  // namespace

void ScreenNotice::show(World& world, std::string text, float seconds) {
    SceneObject& root = world.createObject("Screen notice");
    root.keepAcrossLoads();  // a notice at start is over the first scene, which hands over at once
    root.add<Canvas>().order = kOnTop;
    root.add<ScreenNotice>().left_ = seconds;
    SceneObject& line = world.createObject("Text", &root);
    ScreenRect& rect = line.add<ScreenRect>();
    // Anchors and pivot share the top centre: at scale 1 on a 1080-high screen the box spans y 980
    // to 1040.
    rect.anchorMin = rect.anchorMax = Vec2(0.5f, 1.0f);
    rect.pivot = Vec2(0.5f, 1.0f);
    rect.position = Vec2(0.0f, -40.0f);
    rect.size = Vec2(1800.0f, 60.0f);
    Label& label = line.add<Label>();
    label.text = std::move(text);
    label.fontSize = kFontSize;
    label.color = Color{1.0f, 0.95f, 0.4f, 1.0f};
}

void ScreenNotice::onFrame() {
    left_ -= world().clock().unscaledDeltaTime();
    // A notice given zero or negative seconds goes at its first onFrame().
    if (left_ <= 0.0f) object().destroy();
}

}  // namespace engine
